// Placeholder until the ESC and Zo-Ke engines land; removed with them.
#include "app/CKelvoranUpdateToolDlg.h"

void CKelvoranUpdateToolDlg::RunEscUpdate() {}
void CKelvoranUpdateToolDlg::RunZokUpdate() {}
