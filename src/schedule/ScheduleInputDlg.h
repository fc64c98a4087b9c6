#pragma once

#include <QByteArray>
#include <array>

#include "platform/Dialog.h"
#include "platform/MessageMap.h"
#include "schedule/PhraseFile.h"

// The schedule input dialog (template 132): the user types a day's schedule text or picks a
// stock phrase, then registers or deletes it. The caller sets m_scheduleText and m_dayText
// before DoModal and reads m_scheduleText afterwards, whatever the result. The list is filled
// from g_phraseTable as loaded at start-up; the two phrase buttons change the phrase file and the
// open list, never the table.
class CScheduleInputDlg : public CDialog {
  public:
    explicit CScheduleInputDlg(CDialog* parent = nullptr);

    PhraseTable m_phraseWork{};
    QByteArray m_dayText;
    QByteArray m_scheduleText;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool OnMessage(Message& message) override;

  private:
    static const MessageEntry<CScheduleInputDlg> kMessageMap[];

    void OnRegister();
    void OnDeleteSchedule();
    void OnAddPhrase();
    void OnRemovePhrase();
};
