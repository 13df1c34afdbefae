// Placeholder until the ORNIII engine lands; removed with it.
#include "app/CKelvoranUpdateToolDlg.h"

void CKelvoranUpdateToolDlg::RunOrniiiUpdate() {}
bool CKelvoranUpdateToolDlg::RestartIntoRepairMode() {
    return false;
}
