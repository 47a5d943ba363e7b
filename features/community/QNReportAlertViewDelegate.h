#pragma once

#include <QString>

// The observer of the report dialog.
class QNReportAlertViewDelegate {
public:
    virtual ~QNReportAlertViewDelegate() = default;
    // Tag 0 cancel, 1 confirm; the reason chosen last (empty when none).
    virtual void cancelReportViewWithBtnTag(int tag, const QString& reason)
    {
        (void)tag;
        (void)reason;
    }
};
