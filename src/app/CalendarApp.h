// SPDX-License-Identifier: MIT
#pragma once

#include "platform/WinApp.h"

// The application object: runs the calendar window modally and ends the program when it closes.
class CCalendarApp : public CWinApp {
  public:
    CCalendarApp();
    BOOL InitInstance() override;
};

extern CCalendarApp theApp;
