// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <vector>

#include "core/PhraseFile.h"
#include "platform/ComboBox.h"
#include "platform/Dialog.h"
#include "platform/MessageMap.h"

// The last item of the phrase list: never assigned, so always the empty text. Choosing it
// empties the edit field.
extern QByteArray g_blankItemText;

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
    // Beside each item of the phrase list, in list order: the line of the phrase file it came
    // from, which a removal of the item takes out.
    std::vector<PhraseSource> m_phraseSources;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool OnMessage(Message& message) override;

  private:
    static const MessageEntry<CScheduleInputDlg> kMessageMap[];

    // Register ends the dialog with the text, unless the text is blank: then it says so and
    // stays open with m_scheduleText as it was.
    void OnRegister();
    // Deletes without a question: the dialog ends with an empty text.
    void OnDeleteSchedule();
    void OnAddPhrase();
    void OnRemovePhrase();

    CComboBox m_scheduleCombo;
};
