#pragma once

#include "platform/Button.h"

#include <QWidget>
#include <functional>

// The "今日推荐" strip over the home pages' news: a white view, width × 32, its label on the
// left, the "更多" button on the right and a hairline at the bottom.
class ZRRecommendHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 32;

    ZRRecommendHeaderView(double width, std::function<void()> moreAction, QWidget* parent = nullptr);

    platform::Button* moreButton() const { return m_moreButton; }

private:
    platform::Button* m_moreButton = nullptr;
};
