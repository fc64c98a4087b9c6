// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Ui.h"

class CDialog;

// The tests' stand-in for the screen: records every message box and answers it from a script,
// and runs a modal dialog by calling a script function on it (type into a control, click a
// button) instead of entering an event loop. Installs itself for its lifetime.
class ScriptedUi : public Ui {
  public:
    struct Box {
        QByteArray text;
        QByteArray caption;
        UINT type;
        // The answer Enter gives on the box: IDOK, or on a Yes/No box IDYES or IDNO.
        int DefaultAnswer() const;
    };
    using DialogScript = std::function<void(CDialog&)>;

    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // The answers to the next Yes/No boxes, in order; a Yes/No box without one answers No.
    void AnswerNext(int answer) { m_answers.push_back(answer); }
    // The scripts for the next modal runs, in order. A dialog the script leaves open is cancelled.
    void OnNextDialog(DialogScript script) { m_scripts.push_back(std::move(script)); }

    const std::vector<Box>& Boxes() const { return m_boxes; }
    // The texts of the boxes shown, in order.
    QByteArrayList BoxTexts() const;
    void ClearBoxes() { m_boxes.clear(); }
    int DialogsRun() const { return m_dialogsRun; }
    int PendingScripts() const { return static_cast<int>(m_scripts.size()); }

    int MessageBox(CDialog* owner, const QByteArray& text, const QByteArray& caption,
                   UINT type) override;
    void RunModal(CDialog& dialog) override;

  private:
    std::vector<Box> m_boxes;
    std::deque<int> m_answers;
    std::deque<DialogScript> m_scripts;
    int m_dialogsRun = 0;
};
