// Placeholder until link monitoring lands; removed with it.
#include "app/CKelvoranUpdateToolDlg.h"

void CKelvoranUpdateToolDlg::PollEscLink() {}
void CKelvoranUpdateToolDlg::PollZokLink() {}
void CKelvoranUpdateToolDlg::PollOrniiiLink() {}
bool CKelvoranUpdateToolDlg::QueryFirmwareVersion() {
    return false;
}
