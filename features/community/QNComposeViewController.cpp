/*
 * Builds the compose page, gathers what the user enters and posts it. A touch on the column button
 * runs checkColumn, columnsForButton and addColumn; the picker's answer comes back to
 * checkColumnViewWithBtnTag, and closePicker fades the cover out. The place and the photo sheet
 * also report back through delegate methods, while text and photos stay in their views until
 * sendCommunity reads them. Each end of an upload goes through uploadAnswered. The send item is
 * shared state: opening the picker and sending switch it off, and applySendRule decides when it
 * may come back.
 */
#include "features/community/QNComposeViewController.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNBarButtonItemExtension.h"
#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "base/QNViewExtension.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/ActionSheet.h"
#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/Device.h"
#include "platform/HttpEngine.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "services/station/QNCommunityTool.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QBuffer>
#include <QDateTime>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNComposeViewController)

namespace {

// The photo as JPEG of the upload's quality.
QByteArray qnComposeJpeg(const QImage& image)
{
    // The buffer writes straight into data, so the encoded bytes are there once save returns.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", QNComposeViewController::JpegQuality);
    return data;
}

// The platform's text of a missing value, as the report's "gps" halves carry it.
QString qnComposeText(const QString& value)
{
    // The test is for null, not for empty: an empty string passes through unchanged.
    return value.isNull() ? QStringLiteral("(null)") : value;
}

} // namespace

QNComposeViewController::QNComposeViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

platform::BarButtonItem* QNComposeViewController::sendItem() const
{
    // The cast lets a const getter call navigationItem(). The item is looked up afresh on each
    // call and is null until setupNavBar has set it, so callers test the result.
    return const_cast<QNComposeViewController*>(this)->navigationItem()->rightBarButtonItem();
}

platform::BarButtonItem* QNComposeViewController::backItem() const
{
    return const_cast<QNComposeViewController*>(this)->navigationItem()->leftBarButtonItem();
}

void QNComposeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNCommunityStyle::color(QStringLiteral("#eeeeee")));
    // The bar comes first, so the send item exists before the text view that switches it is
    // connected.
    setupNavBar();
    setupInputView();
}

void QNComposeViewController::setupNavBar()
{
    setTitle(Title);
    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { cancelCompose(); }));
    platform::BarButtonItem* sendItem = QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_confirm_normal"), QStringLiteral("titlebar_icon_confirm_pressed"), this,
        [this] { send(); });
    // The disabled picture can be set only where the item's custom view is a button; otherwise
    // this step is skipped.
    if (auto* button = qobject_cast<platform::Button*>(sendItem->customView()))
        button->setImage(QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_confirm_unpressed")),
                         platform::ControlState::Disabled);
    // The page opens without text, and no textChanged has run the send rule yet, so the item has
    // to start disabled.
    sendItem->setEnabled(false);
    navigationItem()->setRightBarButtonItem(sendItem);
}

void QNComposeViewController::setupInputView()
{
    const double W = platform::Screen::mainScreen().width();
    // The major version is compared as a number: "7.1.2" gives 7 and "10.3" gives 10, which a
    // comparison of strings would put before 7. From 7 on, the column button starts at 73 instead
    // of 9, and everything below it moves along.
    const bool seven = platform::Device::currentDevice().systemVersion().section(QLatin1Char('.'), 0, 0).toInt() >= 7;

    auto* column = new QNColumnButton(view());
    column->setGeometry(QRect(9, seven ? 73 : 9, int(W) - 18, 33));
    column->setAccessibleName(QString(""));
    connect(column, &QAbstractButton::pressed, this, &QNComposeViewController::checkColumn);
    column->show();
    m_columnButton = column;

    auto* text = new QNTextView(view());
    // QRect::bottom() is one less than top plus height, hence the + 1. With the column button at
    // 73 and 33 high, bottom() is 105, the true edge 106, and the text view starts at 114 and ends
    // at 239.
    text->setGeometry(9, column->geometry().bottom() + 1 + 8, int(W) - 18, 125);
    text->setPlaceholder(QStringLiteral("(字数不能少于5个)请输入爆料内容, 为方便记者和您联系, 请您务必留下联系方式 "));
    connect(text, &QPlainTextEdit::textChanged, this, &QNComposeViewController::textViewDidChange);
    connect(text->verticalScrollBar(), &QScrollBar::sliderPressed, this,
            [this] { platform::KeyboardNotifier::endEditing(view()); });
    text->show();
    m_textView = text;
    const double textBottom = text->geometry().bottom() + 1;

    auto* place = new QNGetAddressButton(view());
    place->setDelegate(this);
    // The same sum as in QNGetAddressButton::setupBtnWithTitle. The two must agree, or the button
    // would change its padding at the first new title.
    const double placeWidth = QNStringTools::sizeWithBigSmall(place->title(), 11).width()
        + place->currentImage().deviceIndependentSize().width() + 14 + 6;
    // The button lies over the lower left of the text view, 8 above its bottom edge: with
    // textBottom 239 it covers 209 to 231. This is why it is raised below.
    QNViewExtension::setFrame(place, QRectF(18, textBottom - 8 - 22, placeWidth, 22));
    connect(place, &QAbstractButton::pressed, this, &QNComposeViewController::getLocalNameByLocalBtnClick);
    place->show();
    place->raise();
    m_localBtn = place;

    const double deleteHeight =
        QNImageExtension::imageWithName(QStringLiteral("common_icon_delete_normal")).deviceIndependentSize().height();
    auto* photos = new QNComposePhotosView(view());
    photos->setDelegate(this);
    // The grid starts half a delete picture higher than the 11 gap alone would put it. A picture
    // 20 high gives textBottom + 1.
    QNViewExtension::setFrame(photos, QRectF(9, textBottom + 11 - deleteHeight / 2, W - 18, 64));
    photos->show();
    m_photosView = photos;

    QLabel* hint = QNCommunityStyle::label(view(), 11, QStringLiteral("#999999"));
    hint->setText(QStringLiteral("最多添加三张照片"));
    hint->adjustSize();
    const QRect grid = photos->geometry();
    // Right-aligned 9 inside the grid's right edge and flush with its bottom. On a screen 320 wide
    // the grid ends at 311 and the hint at 302. The move needs the size that adjustSize has just
    // set.
    hint->move(grid.right() + 1 - 9 - hint->width(), grid.bottom() + 1 - hint->height());
    hint->show();
    m_hintLabel = hint;

    // A tap beside the text view takes its keyboard away; a tap on it leaves it to the text view.
    auto* tap = new platform::TapGestureRecognizer(
        [this](platform::TapGestureRecognizer* recognizer) {
            if (m_textView && !m_textView->rect().contains(recognizer->locationInView(m_textView).toPoint()))
                m_textView->resignFirstResponder();
        },
        this);
    tap->addToView(view());
}

void QNComposeViewController::textViewDidChange()
{
    applySendRule();
}

void QNComposeViewController::applySendRule()
{
    // Without a text view the length counts as 0, which keeps sending off. A character outside the
    // basic plane, such as many emoji, counts as two, so three of them already pass the minimum of
    // 5.
    const qsizetype length = m_textView ? m_textView->text().size() : 0;
    if (platform::BarButtonItem* item = sendItem())
        item->setEnabled(length >= MinimumLength && length <= MaximumLength);
}

void QNComposeViewController::cancelCompose()
{
    // This resets just the grid's number; setI leaves the photos themselves alone.
    if (m_photosView)
        m_photosView->setI(0);
    dismissViewController(true);
}

void QNComposeViewController::send()
{
    sendCommunity();
}

void QNComposeViewController::checkColumn()
{
    platform::KeyboardNotifier::endEditing(view());
    // When this check fails the touch ends here, with no HUD shown and no request started.
    if (!QNHttpTool::alertUserCurrentNetWorkStatus())
        return;
    columnsForButton();
}

void QNComposeViewController::columnsForButton()
{
    QWidget* window = platform::Application::shared().keyWindow();
    QNHUD::showHudInView(this, window ? window : view(), QString());
    // The answer may come after the page is gone; both handlers then return without touching it.
    QPointer<QNComposeViewController> self(this);
    QNCommunityTool::columnsSuccess(
        [self](const std::optional<QList<QNColumn>>& columns) {
            if (!self)
                return;
            // An answer without a list counts as an empty one, and the picker still opens.
            self->m_columns = columns.value_or(QList<QNColumn>());
            QNHUD::hideHud(self);
            self->addColumn();
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNComposeViewController::addColumn()
{
    // Two quick touches can start two requests. The later answer still replaces m_columns, but no
    // second picker opens over the first.
    if (m_checkView)
        return;
    const QRect screen = platform::Screen::mainScreen().bounds();
    auto* picker = new QNCheckColumnView;
    picker->setColumns(m_columns);
    // The column button keeps the chosen column's id as its accessible name; handing it over tells
    // the picker what was chosen last.
    picker->setLastSelectColumnId(m_columnButton->accessibleName());
    picker->setDelegate(this);
    picker->move((screen.width() - QNCheckColumnView::Width) / 2, (screen.height() - QNCheckColumnView::Height) / 2);
    m_checkView = picker;

    auto* cover = new QWidget(view());
    cover->setGeometry(screen);
    platform::ViewColors::setBackgroundColor(cover, Qt::black);
    platform::Animation::setOpacity(cover, 0);
    cover->show();
    m_cover = cover;
    // Both bar items stay off while the picker is up, so the page can be neither left nor sent
    // from under it. The closing handler in closePicker switches them back.
    if (platform::BarButtonItem* item = backItem())
        item->setEnabled(false);
    if (platform::BarButtonItem* item = sendItem())
        item->setEnabled(false);
    // The picker joins the view after the cover and is raised, so it lies above it. Qt hides a
    // widget when its parent changes, so show() has to follow setParent().
    picker->setParent(view());
    picker->show();
    picker->raise();
    // The cover stops at half opacity, which keeps the page visible behind it: t = 0.5 gives 0.25
    // and t = 1 gives 0.5.
    platform::Animation::animateKeyed(cover, "cover", PickerAnimationSeconds,
                                      [cover](double t) { platform::Animation::setOpacity(cover, 0.5 * t); });
}

void QNComposeViewController::checkColumnViewWithBtnTag(int tag, const QString& columnId, const QString& title)
{
    // Tag 1 takes the choice over; with any other tag the picker closes and the earlier column
    // stays.
    if (tag == 1) {
        // This is where the choice is stored: sendCommunity tests this name and reportJson sends
        // it as "column_id".
        m_columnButton->setAccessibleName(columnId);
        m_columnButton->setTitle(title);
        m_columnButton->setTitleColor(QNCommunityStyle::color(QStringLiteral("#111111")));
        m_columnButton->setTitleFont(platform::systemFont(14));
    }
    closePicker();
}

void QNComposeViewController::closePicker()
{
    if (m_checkView) {
        m_checkView->hide();
        // The picker may still be inside the delegate call that led here, so it is deleted later,
        // from the event loop. Clearing the pointer at once lets addColumn open a new one.
        m_checkView->deleteLater();
        m_checkView = nullptr;
    }
    QPointer<QWidget> cover = m_cover;
    QPointer<QNComposeViewController> self(this);
    const auto closed = [self, cover](bool) {
        if (cover)
            cover->deleteLater();
        if (!self)
            return;
        // The pointer is cleared only if it still names the cover that has just faded; a newer
        // cover keeps its place.
        if (self->m_cover == cover)
            self->m_cover = nullptr;
        if (platform::BarButtonItem* item = self->backItem())
            item->setEnabled(true);
        // The send item is not simply switched on, because the text may still be too short or too
        // long.
        self->applySendRule();
    };
    // With no cover there is nothing to fade, so the bar items are restored at once.
    if (!cover) {
        closed(true);
        return;
    }
    // The fade starts from the present opacity, so closing during the fade-in does not jump. From
    // 0.3, t = 0.5 gives 0.15.
    const double from = platform::Animation::opacity(cover);
    platform::Animation::animateKeyed(
        cover, "cover", PickerAnimationSeconds,
        [cover, from](double t) { platform::Animation::setOpacity(cover, from * (1 - t)); }, closed);
}

void QNComposeViewController::getLocalNameByLocalBtnClick()
{
    if (m_localBtn)
        m_localBtn->didClickLocationBtn();
}

void QNComposeViewController::getDetailLocationWithName(const QString& name, const QString& longitude,
                                                        const QString& latitude)
{
    // An empty name means the search found no place. The stored position is left as it was.
    if (name.isEmpty()) {
        QNHUD::showHint(QStringLiteral("网络不给力"));
        return;
    }
    m_locationName = name;
    m_longitude = longitude;
    m_latitude = latitude;
}

void QNComposeViewController::locationButtonDidClearLocation(QNGetAddressButton*)
{
    m_locationName.clear();
    // Null rather than empty, so qnComposeText turns both halves back into "(null)" and the
    // report's "gps" reads "(null),(null)".
    m_longitude = QString();
    m_latitude = QString();
}

void QNComposeViewController::addImageForCheck()
{
    if (m_textView)
        m_textView->resignFirstResponder();
    auto* sheet = new platform::ActionSheet(QStringLiteral("选择照片方式"), this, QStringLiteral("取消"),
                                            {QStringLiteral("拍照"), QStringLiteral("相册")});
    sheet->showInView(view());
}

void QNComposeViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet*, int buttonIndex)
{
    using Source = platform::ImagePickerController::SourceType;
    // The indices follow the titles given in addImageForCheck: 0 is the camera, 1 the album. Any
    // other index, as for cancelling, does nothing.
    if (buttonIndex == 0) {
        if (platform::ImagePickerController::isSourceTypeAvailable(Source::Camera))
            openPicture(Source::Camera);
        else
            QNHUD::showHint(QStringLiteral("不支持照相"));
    } else if (buttonIndex == 1) {
        openPicture(Source::SavedPhotosAlbum);
    }
}

void QNComposeViewController::openPicture(platform::ImagePickerController::SourceType sourceType)
{
    auto* picker = new platform::ImagePickerController;
    picker->setSourceType(sourceType);
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void QNComposeViewController::imagePickerControllerDidFinishPickingImage(platform::ImagePickerController* picker,
                                                                         const QImage& image)
{
    // The picker crops the square the user may edit.
    picker->dismissViewController(true);
    // A null image is dropped after the picker has closed, so the grid gets no blank slot.
    if (m_photosView && !image.isNull())
        m_photosView->addImage(image);
}

void QNComposeViewController::imagePickerControllerDidCancel(platform::ImagePickerController* picker)
{
    picker->dismissViewController(true);
}

QByteArray QNComposeViewController::reportJson() const
{
    QJsonObject report;
    // A null value leaves its key out altogether, while an empty one is sent as "". A user without
    // a stored number, for example, has no "mobile" key if user_tel() is null.
    const auto put = [&report](const char* key, const QString& value) {
        if (!value.isNull())
            report.insert(QLatin1String(key), value);
    };
    put("user_id", QNUserTool::user_ID());
    put("user_name", QNUserTool::user_name());
    put("user_url", QNUserTool::user_url());
    put("column_id", m_columnButton ? m_columnButton->accessibleName() : QString());
    // Longitude comes first, as in "116.397400,39.908800". The key is present even without a
    // place, since the joined text is never null.
    put("gps", QStringLiteral("%1,%2").arg(qnComposeText(m_longitude), qnComposeText(m_latitude)));
    put("content", m_textView ? m_textView->text() : QString());
    put("mobile", QNUserTool::user_tel());
    return QJsonDocument(report).toJson(QJsonDocument::Compact);
}

void QNComposeViewController::sendCommunity()
{
    platform::KeyboardNotifier::endEditing(view());
    // Switched off before anything else, so a second touch cannot start a second upload. After the
    // early return below it stays off until closing the picker or editing the text runs
    // applySendRule.
    if (platform::BarButtonItem* item = sendItem())
        item->setEnabled(false);
    if (!m_columnButton || m_columnButton->accessibleName().isEmpty()) {
        ProgressHUDVQ::showError(QStringLiteral("亲，请选择栏目"));
        return;
    }
    QNHUD::showHudInView(this, view(), QStringLiteral("发送中..."));

    // The body is built now, before the request starts; nothing of it is logged.
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart json;
    json.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"json\""));
    json.setBody(reportJson());
    body->append(json);
    for (const QImage& photo : m_photosView->images()) {
        QHttpPart file;
        // "%.0f" rounds to the nearest second instead of cutting off: 12600 ms is 12.6 s and gives
        // "13.jpg".
        const QString name = QString::asprintf("%.0f.jpg", QDateTime::currentMSecsSinceEpoch() / 1000.0);
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"filedata\"; filename=\"%1\"").arg(name));
        file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/jpeg"));
        file.setBody(qnComposeJpeg(photo));
        body->append(file);
    }
    // Through the HTTP engine, under the station's time-out: a stalled server ends as a failure.
    platform::HttpEngine engine(QString(), 0);
    engine.setTimeoutInterval(QNHttpTool::timeoutInterval());
    platform::HttpOperation* upload = engine.multipartOperationWithURLString(
        QNHttpTool::urlWithModulePath(QStringLiteral("community/send_content")), body);
    // Without an operation no handler will ever run, so the failure is reported here; otherwise
    // the HUD would stay up and the send item off.
    if (!upload) {
        uploadAnswered({}, true, QStringLiteral("No station address"));
        return;
    }
    QPointer<QNComposeViewController> self(this);
    upload->addCompletionHandler(
        [self](platform::HttpOperation* done) {
            if (self)
                self->uploadAnswered(done->responseData(), false, QString());
        },
        [self](platform::HttpOperation*, const platform::Error& error) {
            if (self)
                self->uploadAnswered({}, true, error.description);
        });
    // Queued last, once both handlers are in place to receive the outcome.
    engine.enqueueOperation(upload);
}

void QNComposeViewController::uploadAnswered(const QByteArray& body, bool transportFailed, const QString& failure)
{
    QNHUD::hideHud(this);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A failed transport arrives with an empty body, which does not parse either; the flag decides
    // which message is shown. Valid JSON that is not an object, such as an array, counts as
    // unreadable.
    if (transportFailed || error.error != QJsonParseError::NoError || !document.isObject()) {
        applySendRule();
        ProgressHUDVQ::showError(transportFailed ? failure : platform::HttpOperation::UnreadableAnswerDescription);
        return;
    }
    const QJsonObject answer = document.object();
    // A missing "desp", or one that is not a string, becomes an empty message.
    const QString desp = answer.value(QLatin1String("desp")).toString();
    applySendRule();
    if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
        // Refused: the page keeps what the user entered.
        ProgressHUDVQ::showError(desp);
        return;
    }
    ProgressHUDVQ::showSuccess(desp);
    dismissViewController(true);
}
