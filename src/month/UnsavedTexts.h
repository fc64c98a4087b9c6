// SPDX-License-Identifier: MIT
#pragma once

class MonthFile;
class MonthSelection;
class MonthWindow;
class SessionCommit;

// Texts registered but not saved: kept in the recovery file after every register and delete,
// offered back at the next start, and asked about before the window closes or the session ends.
class UnsavedTexts {
  public:
    UnsavedTexts(MonthWindow& window, MonthFile& file, MonthSelection& selection)
        : m_window(window), m_file(file), m_selection(selection) {}

    // Rewrites the recovery file with the shown month's texts.
    void Keep();
    // At start-up, once the month of today is shown: asks whether to show the kept texts again.
    void Offer();
    // The close box, Esc and Enter outside a push button: asks while texts are unsaved. True
    // when the window is to end now; the recovery file is gone then.
    bool CloseAfterQuestion();
    // The session manager asks before a logout. True when the window is to end now.
    bool EndBeforeLogout(SessionCommit& session);

  private:
    MonthWindow& m_window;
    MonthFile& m_file;
    MonthSelection& m_selection;
};
