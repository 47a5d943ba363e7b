/*
 * Builds the row once, in its constructor: a white card on a grey ground, with a picture, two text
 * lines and an arrow laid out inside the card. The picture, title and popularity start empty and
 * are filled through the accessors by whoever supplies the row.
 */
#include "features/cameras/VRTRelevantSceneryTableViewCell.h"

#include "base/GWImageService.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <QLabel>

VRTRelevantSceneryTableViewCell::VRTRelevantSceneryTableViewCell(Style style, const QString& reuseIdentifier,
                                                                 QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    const int W = platform::Screen::mainScreen().width();
    const QString bundle = QStringLiteral("VRTSceneryViewImage");
    setShowsSeparator(false);
    platform::ViewColors::setBackgroundColor(this, QColor(238, 238, 238));
    auto* card = new QWidget(contentView());
    // The card starts 9 down and is 57 high, so it ends at 66, the row's full Height, and the grey
    // gap shows above it only.
    card->setGeometry(14, 9, W - 28, 57);
    platform::ViewColors::setBackgroundColor(card, Qt::white);
    m_sceneryImageView = new platform::ImageView(card);
    m_sceneryImageView->setGeometry(8, 5, 68, 46);
    m_titleLabel = platform::Label::withFont(card, QRect(84, 13, 160, 16), 16, QColor(62, 62, 62));
    m_popularityLabel = platform::Label::withFont(card, QRect(84, 37, 180, 10), 10, QColor(148, 148, 148));
    m_arrowButton = new platform::Button(card);
    // Coordinates are the card's own. At a screen width of 375 the card is 347 wide and the arrow
    // spans 295 to 339, leaving 8 at the right, like the picture's 8 at the left.
    m_arrowButton->setGeometry(W - 80, 0, 44, 57);
    m_arrowButton->setImage(GWImageService::imageNamedInBundle(QStringLiteral("SceneryList_arrowImage_nomal"), bundle));
    m_arrowButton->setImage(
        GWImageService::imageNamedInBundle(QStringLiteral("SceneryList_arrowImage_selected"), bundle),
        platform::ControlState::Selected);
    m_arrowButton->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Right);
    // Without this the button would take the clicks on its 44 points and the row beneath would not
    // get them.
    m_arrowButton->setAttribute(Qt::WA_TransparentForMouseEvents);
}
