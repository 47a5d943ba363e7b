/*
 * Lays three rows of label and switch over a frame image and ties the switches to the shared road
 * state. A tap writes the opposite flag to the state and leaves the button alone; the state's
 * signal then sets the button's selected look, so panels open in different places agree. The type
 * chooses the insets and the image, and layoutRows turns them into positions, both after a type
 * change and after a resize.
 */
#include "features/traffic/ZRBroadcastSwitchView.h"

#include "app/ZRRoadConditionAppData.h"
#include "base/GWImageService.h"
#include "platform/AnalyticsService.h"
#include "platform/Button.h"
#include "platform/ImageView.h"

#include <QLabel>

namespace zrbroadcastswitchview {

// The off image is set for the default state and the on image for Selected, so setSelected() is
// enough to swap them.
platform::Button* makeSwitch(QWidget* parent)
{
    auto* button = new platform::Button(parent);
    button->setImage(GWImageService::imageNamed(QStringLiteral("Roadcondition_SwitchOff")));
    button->setImage(GWImageService::imageNamed(QStringLiteral("Roadcondition_SwitchUp")),
                     platform::ControlState::Selected);
    return button;
}

} // namespace zrbroadcastswitchview

ZRBroadcastSwitchView::ZRBroadcastSwitchView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Qt holds back the resize event of a widget that is not yet shown, so layoutRows does not run
    // before the children below exist.
    resize(PanelSize);
    // Made first so that it lies beneath the labels, lines and switches, which are later siblings.
    m_backgroundImageView = new platform::ImageView(this);
    // The order is the row order: layoutRows pairs these labels by index with the master,
    // collected and nearby switches.
    for (const QString& text : {QStringLiteral("语音播报"), QStringLiteral("收藏路况"), QStringLiteral("附近路况")}) {
        auto* label = new QLabel(text, this);
        QFont font = label->font();
        font.setPixelSize(13);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: rgb(120, 120, 120);"));
        m_labels.append(label);
    }
    for (int i = 0; i < 2; ++i) {
        auto* line = new QWidget(this);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, QColor(221, 221, 221));
        line->setPalette(palette);
        m_lines.append(line);
    }
    m_voiceBroadcastButton = zrbroadcastswitchview::makeSwitch(this);
    m_customRoadBroadcastButton = zrbroadcastswitchview::makeSwitch(this);
    m_nearbyRoadBroadcastButton = zrbroadcastswitchview::makeSwitch(this);
    connect(m_voiceBroadcastButton, &QAbstractButton::clicked, this,
            &ZRBroadcastSwitchView::voiceBroadcastButtonTouched);
    connect(m_customRoadBroadcastButton, &QAbstractButton::clicked, this,
            &ZRBroadcastSwitchView::customRoadBroadcastButtonTouched);
    connect(m_nearbyRoadBroadcastButton, &QAbstractButton::clicked, this,
            &ZRBroadcastSwitchView::nearbyRoadBroadcastButtonTouched);
    // Also does the first layout, so the labels, lines and switches must all have been made by
    // now.
    setBroadcastSwitchViewType(0);
    addAppDataObservers();
}

ZRBroadcastSwitchView::~ZRBroadcastSwitchView()
{
    removeAppDataObservers();
}

void ZRBroadcastSwitchView::setBroadcastSwitchViewType(int type)
{
    if (type == 0) {
        m_lineLeft = 13;
        m_lineRight = 4;
        m_buttonTrailing = 16;
        m_labelLeading = 23;
        m_backgroundImageView->setImage(
            GWImageService::imageNamed(QStringLiteral("Roadcondition_SpeechSoundLeftPopFrame")));
    } else if (type == 1) {
        // Compared with type 0, the lines shift 12 points to the left and keep their length: 170 -
        // 13 - 4 and 170 - 1 - 16 are both 153.
        m_lineLeft = 1;
        m_lineRight = 16;
        m_buttonTrailing = 28;
        m_labelLeading = 12;
        m_backgroundImageView->setImage(
            GWImageService::imageNamed(QStringLiteral("Roadcondition_SpeechSoundPopFrame")));
    } else {
        return;
    }
    // Set before layoutRows, which reads it to find the top of the first row.
    m_type = type;
    layoutRows();
}

void ZRBroadcastSwitchView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

void ZRBroadcastSwitchView::layoutRows()
{
    m_backgroundImageView->setGeometry(rect());
    // Type 1 points up, so its rows start below the pointer.
    const int top = m_type == 1 ? 9 : 1;
    // At the panel height of 98, type 0 gives (98 - 1 - 1) / 3 = 32; type 1 gives (98 - 9 - 1) / 3
    // = 29, and the odd point stays at the bottom.
    const int rowHeight = (height() - top - 1) / 3;
    const QList<platform::Button*> switches = {m_voiceBroadcastButton, m_customRoadBroadcastButton,
                                               m_nearbyRoadBroadcastButton};
    for (int row = 0; row < 3; ++row) {
        const int y = top + row * rowHeight;
        m_labels[row]->setGeometry(m_labelLeading, y, 70, rowHeight);
        // Centres a 44 by 26 switch in its row. In type 0 the first one lands at x 170 - 16 - 44 =
        // 110 and y 1 + (32 - 26) / 2 = 4.
        switches[row]->setGeometry(width() - m_buttonTrailing - 44, y + (rowHeight - 26) / 2, 44, 26);
        // A line takes the top point of the next row, y 33 and 65 in type 0. The last row has
        // none, and m_lines holds just two entries.
        if (row < 2)
            m_lines[row]->setGeometry(m_lineLeft, y + rowHeight, width() - m_lineLeft - m_lineRight, 1);
    }
}

void ZRBroadcastSwitchView::addAppDataObservers()
{
    // Keeps a second call from connecting each switch twice.
    removeAppDataObservers();
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    // The buttons are the receivers, so Qt would drop these connections along with them; the
    // handles are kept so that they can be cut earlier.
    m_observations = {
        connect(&state, &ZRRoadConditionAppData::voiceBroadcastEnabledChanged, m_voiceBroadcastButton,
                &platform::Button::setSelected),
        connect(&state, &ZRRoadConditionAppData::customRoadBroadcastEnabledChanged, m_customRoadBroadcastButton,
                &platform::Button::setSelected),
        connect(&state, &ZRRoadConditionAppData::nearbyRoadBroadcastEnabledChanged, m_nearbyRoadBroadcastButton,
                &platform::Button::setSelected),
    };
    // The initial call: the flags as they are.
    m_voiceBroadcastButton->setSelected(state.voiceBroadcastEnabled());
    m_customRoadBroadcastButton->setSelected(state.customRoadBroadcastEnabled());
    m_nearbyRoadBroadcastButton->setSelected(state.nearbyRoadBroadcastEnabled());
}

void ZRBroadcastSwitchView::removeAppDataObservers()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_observations))
        disconnect(connection);
    // Leaves nothing to disconnect twice when the destructor runs after an explicit removal.
    m_observations.clear();
}

void ZRBroadcastSwitchView::voiceBroadcastButtonTouched()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficBroadcast_trafficNavClick"));
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    // The new value is derived from the state, not from the button's look, so the state remains
    // the one source of truth.
    state.setVoiceBroadcastEnabled(!state.voiceBroadcastEnabled());
}

void ZRBroadcastSwitchView::customRoadBroadcastButtonTouched()
{
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    // Unlike the master switch, this one and the nearby one send no analytics event.
    state.setCustomRoadBroadcastEnabled(!state.customRoadBroadcastEnabled());
}

void ZRBroadcastSwitchView::nearbyRoadBroadcastButtonTouched()
{
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    state.setNearbyRoadBroadcastEnabled(!state.nearbyRoadBroadcastEnabled());
}
