#include "core/ChangeTracking.h"

int g_scheduleModified = 0;
int g_scheduleDeleted = 0;
int g_monthSaved = 0;
int g_justConfirmed = 0;
int g_confirmPending = 0;
int g_editTouched = 0;
QByteArray g_baseYearText;
QByteArray g_baseMonthText;
QByteArray g_editedYearText;
QByteArray g_editedMonthText;

void ResetChangeTracking() {
    g_scheduleModified = 0;
    g_scheduleDeleted = 0;
    g_monthSaved = 0;
    g_justConfirmed = 0;
    g_confirmPending = 0;
    g_editTouched = 0;
    g_baseYearText.clear();
    g_baseMonthText.clear();
    g_editedYearText.clear();
    g_editedMonthText.clear();
}
