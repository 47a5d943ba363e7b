#pragma once

#include <QString>

// The observer of the column picker.
class QNCheckColumnViewDelegate {
public:
    virtual ~QNCheckColumnViewDelegate() = default;
    // Tag 0 cancel, 1 confirm; the id and name of the row tapped in this picker (null when none).
    virtual void checkColumnViewWithBtnTag(int tag, const QString& columnId, const QString& title)
    {
        (void)tag;
        (void)columnId;
        (void)title;
    }
};
