#pragma once

#include "platform/ProgressView.h"

// The result bar of an inline vote option: a plain progress bar on a clear track whose value
// can move there in a short animation.
class QNProgressView : public platform::ProgressView {
    Q_OBJECT
public:
    explicit QNProgressView(QWidget* parent = nullptr);

    void setProgress(float progress, bool animated);
};
