#include "schedule/ScheduleInputDlg.h"

// FIXME: the phrase buttons come with the phrase file.
void CScheduleInputDlg::OnAddPhrase() {}

// FIXME: the phrase buttons come with the phrase file.
void CScheduleInputDlg::OnRemovePhrase() {}
