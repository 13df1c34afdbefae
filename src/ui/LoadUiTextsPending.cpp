// Placeholder until the text loader lands; removed with it.
#include "app/CKelvoranUpdateToolDlg.h"

void CKelvoranUpdateToolDlg::LoadUiTexts() {}
