// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QIcon>
#include <initializer_list>
#include <map>
#include <vector>

#include "platform/Win.h"

class CDialog;

// The icon every window of a program shows, by Win32's convention.
inline constexpr int kApplicationIconId = 128;

// The application object: one per program, constructed by static initialisation. Run() calls
// InitInstance; a FALSE result ends the program at once, as Win32 does for a
// dialog program.
class CWinApp {
  public:
    explicit CWinApp(const char8_t* appTitle);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    int Run();

    // Icons are registered as XPM pictures (one per size) and built when first asked for.
    void AddIconResource(int id, std::initializer_list<const char* const*> pictures);
    // Larger pictures of the same icon as image files (Qt resource paths), for screens of two or
    // more device pixels per point, where the small pictures would be blown up and blurred.
    void AddIconFiles(int id, std::initializer_list<const char*> paths);
    QIcon LoadIcon(int id) const;
    QByteArray AppTitle() const;

    CDialog* m_pMainWnd = nullptr;

  private:
    const char8_t* m_appTitle;
    std::map<int, std::vector<const char* const*>> m_iconPictures;
    mutable std::map<int, QIcon> m_icons;
    std::map<int, std::vector<const char*>> m_iconFiles;
};

CWinApp* AfxGetApp();
