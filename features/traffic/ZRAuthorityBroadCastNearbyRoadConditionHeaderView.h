#pragma once

#include <QWidget>

class ZRRoadSearchField;

namespace platform {
class Button;
}

// The header of the nearby roads (91 points): the keyword field over the section's title and
// the button to all roads. It has no behaviour of its own.
class ZRAuthorityBroadCastNearbyRoadConditionHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 91;

    explicit ZRAuthorityBroadCastNearbyRoadConditionHeaderView(QWidget* parent = nullptr);

    platform::Button* moreButton() const { return m_moreButton; }
    ZRRoadSearchField* searchTextField() const { return m_searchTextField; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::Button* m_moreButton = nullptr;
    ZRRoadSearchField* m_searchTextField = nullptr;
    QWidget* m_title = nullptr;
};
