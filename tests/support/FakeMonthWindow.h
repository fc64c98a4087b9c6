// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <deque>

#include "core/MonthModel.h"
#include "month/MonthWindow.h"

// A calendar window as the month's file, selection and unsaved texts see it: the month model,
// two edit texts and a record of the messages, whose Yes/No questions are answered from a list
// (No once it is empty).
class FakeMonthWindow : public MonthWindow {
  public:
    MonthModel model;
    EditTexts edits{" 5", "2006"};
    QByteArrayList told;
    std::deque<int> answers;

    MonthModel& Month() override { return model; }
    EditTexts Edits() override { return edits; }
    void SetEdits(const EditTexts& restored) override { edits = restored; }
    int Tell(const QByteArray& text, const QByteArray&, UINT type) override {
        told += text;
        if (type != MB_YESNO) {
            return IDOK;
        }
        const int answer = answers.empty() ? IDNO : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    }
};
