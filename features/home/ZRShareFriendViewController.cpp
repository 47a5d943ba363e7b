/*
 * Lets the user invite friends by text message: recipients are typed into a text field or picked
 * from the address book, and the field's text is the only record of them. Picking a person appends
 * "name: number;" entries to that text. Sending takes the digit runs out of the text, sorts them
 * into valid, invalid and ignored, and sends the request only when there is a valid number and no
 * invalid one. The service's answer or error is shown as a tip.
 */
#include "features/home/ZRShareFriendViewController.h"

#include "base/GWImageService.h"
#include "features/home/HomeLogging.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/ClassRegistry.h"
#include "platform/ContactStore.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"
#include "services/platformserver/ZRShareFriendInterfaceParams.h"

#include <QRegularExpression>
#include <QTextDocument>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRShareFriendViewController)

namespace zrsharefriend {

const QString EmptyShareTip = QStringLiteral("分享失败,请添加有效的联系人号码");

// The text as typed: QPlainTextEdit::toPlainText() turns no-break spaces into spaces, which
// would split the numbers the address book writes with them.
QString rawText(const platform::TextView* view)
{
    // toRawText gives Qt's internal separators for paragraphs and soft line breaks; both become
    // ordinary newlines.
    QString text = view->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Family name first and no spaces between the parts, as Chinese names are written.
QString compositeName(const platform::Contact& person)
{
    return person.familyName + person.middleName + person.givenName;
}

} // namespace zrsharefriend

ZRShareFriendViewController::ZRShareFriendViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRShareFriendViewController::~ZRShareFriendViewController() = default;

// Sorts one run of digits. Eleven digits starting with 1 are valid; other runs longer than 4 are
// invalid and block sending; shorter ones are ignored, so a digit in a contact's name or a
// separate country code does no harm. "10000000000" is valid, "12345" invalid and "86" ignored.
int ZRShareFriendViewController::phoneNumberType(const QString& number)
{
    if (number.size() == 11 && number.startsWith(QLatin1Char('1')))
        return Valid;
    if (number.size() > 4)
        return Invalid;
    return Ignored;
}

QStringList ZRShareFriendViewController::numberPieces(const QString& text)
{
    QString cleaned = text;
    // Removes the characters that occur inside a written number before splitting, so its parts
    // join up: "Li: 100-0000-0000;" becomes "Li: 10000000000;" and yields one piece. An ordinary
    // space still splits, so "+86 100-0000-0000" yields "86" and "10000000000".
    for (const QChar c : {QChar(u'('), QChar(u'-'), QChar(u')'), QChar(0x00A0)})
        cleaned.remove(c);
    static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
    return cleaned.split(notDigit, Qt::SkipEmptyParts);
}

void ZRShareFriendViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("邀请好友"));
    setEndsEditingOnTouch(true);
    platform::ViewColors::setBackgroundColor(view(), QColor(238, 238, 238));
    const int left = 15;
    const int width = platform::Screen::mainScreen().width() - 2 * left;

    const ZRRelevantParamInfo& params = ZRAppData::shareInstance().relevantParamInfo;
    m_shareContentLabel = new QLabel(view());
    m_shareContentLabel->setWordWrap(true);
    // The two-argument form of arg fills both places in one pass, so a "%2" inside the message
    // text would not be replaced.
    m_shareContentLabel->setText(QStringLiteral("%1,下载地址:%2").arg(params.softShareSms, params.menuShareURL));
    m_shareContentLabel->setGeometry(left, 79, width, 80);
    platform::ViewColors::setBackgroundColor(m_shareContentLabel, Qt::white);

    m_contactTextView = new platform::TextView(view());
    // The field leaves room for the add button. On a screen of 375, width is 345: the field covers
    // 15 to 290 and the button 300 to 360, a gap of 10.
    m_contactTextView->setGeometry(left, 169, width - 70, 100);
    m_contactTextView->setPromptText(Placeholder);
    // The placeholder is real text in the field, so the focus handler and didSelectPerson each
    // have to take it out.
    m_contactTextView->setText(Placeholder);
    platform::LayerStyle layer;
    layer.cornerRadius = 2;
    m_contactTextView->setLayerStyle(layer);
    m_contactTextView->installEventFilter(this);

    m_addContactButton = new platform::Button(view());
    m_addContactButton->setImage(GWImageService::imageNamed(QStringLiteral("Setting_AddContact")));
    m_addContactButton->setImageEdgeInsets(platform::EdgeInsets{2, 20, 2, 20});
    m_addContactButton->setCornerRadius(3);
    m_addContactButton->setGeometry(left + width - 60, 169, 60, 40);
    connect(m_addContactButton, &QAbstractButton::clicked, this, &ZRShareFriendViewController::addContactButtonTouched);

    m_sendButton = new platform::Button(view());
    m_sendButton->setTitle(QStringLiteral("发送"));
    m_sendButton->setTitleColor(Qt::white);
    m_sendButton->setBackgroundColor(QColor(252, 113, 36));
    m_sendButton->setCornerRadius(3);
    m_sendButton->setGeometry(left, 284, width, 40);
    connect(m_sendButton, &QAbstractButton::clicked, this, &ZRShareFriendViewController::sendButtonTouched);
}

// Tidies the field when it gains focus and empties it if it holds just the placeholder. The event
// is still passed on, so the field gets its focus as usual.
bool ZRShareFriendViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_contactTextView && event->type() == QEvent::FocusIn) {
        // Blanks, not line breaks, at both ends.
        static const QRegularExpression ends(QStringLiteral("^[ \\t]+|[ \\t]+$"));
        QString text = zrsharefriend::rawText(m_contactTextView);
        text.remove(ends);
        m_contactTextView->setText(text == Placeholder ? QString() : text);
    }
    return GWAppBaseViewController::eventFilter(watched, event);
}

void ZRShareFriendViewController::addContactButtonTouched()
{
    m_contactTextView->resignFirstResponder();
    const QPointer<ZRShareFriendViewController> self(this);
    // Access may be answered later, when the page is already gone, hence the weak pointer check in
    // the callback.
    platform::ContactStore::requestAccess(
        [self](bool granted) {
            if (!self || !granted)
                return;
            const QList<platform::Contact> people = platform::ContactStore::allPeople();
            QStringList names;
            // The names are in the same order as people, so the index of the clicked button picks
            // the person. The handler keeps its own copy of the list.
            for (const platform::Contact& person : people)
                names << zrsharefriend::compositeName(person);
            auto* sheet =
                new platform::ActionSheet(QStringLiteral("选择联系人"), nullptr, QStringLiteral("取消"), names);
            connect(sheet, &platform::ActionSheet::clickedButtonAtIndex, self, [self, people](int index) {
                // An index outside the list stands for no person and adds nothing.
                if (self && index >= 0 && index < people.size())
                    self->didSelectPerson(people.at(index));
            });
            sheet->showInView(self->view());
        },
        this);
}

// Appends an entry for each non-empty number of the person, leaving the recipients already in the
// field in place.
void ZRShareFriendViewController::didSelectPerson(const platform::Contact& person)
{
    QString text = zrsharefriend::rawText(m_contactTextView);
    if (text.startsWith(Placeholder))
        text.clear();
    for (const QString& phone : person.phoneNumbers) {
        if (phone.isEmpty())
            continue;
        // Closes an entry typed without a semicolon: "Li: 123" plus a person Wang with 456 gives
        // "Li: 123;Wang: 456;".
        if (!text.isEmpty() && !text.endsWith(QLatin1Char(';')))
            text += QLatin1Char(';');
        text += QStringLiteral("%1: %2;").arg(zrsharefriend::compositeName(person), phone);
    }
    m_contactTextView->setText(text);
}

QString ZRShareFriendViewController::phoneNumberString() const
{
    // Logs the count only, keeping the phone numbers out of the log.
    qCDebug(lcHome) << "recipients:" << m_legalPhoneNumbers.size();
    return m_legalPhoneNumbers.join(QLatin1Char(','));
}

void ZRShareFriendViewController::sendButtonTouched()
{
    m_contactTextView->resignFirstResponder();
    const QString text = zrsharefriend::rawText(m_contactTextView);
    if (text.isEmpty()) {
        showTipWithContent(zrsharefriend::EmptyShareTip);
        return;
    }
    // Both lists are members and outlive a press of the button, so they are emptied before the
    // text is sorted again.
    m_legalPhoneNumbers.clear();
    m_illegalPhoneNumbers.clear();
    for (const QString& piece : numberPieces(text)) {
        const int kind = phoneNumberType(piece);
        if (kind == Valid)
            m_legalPhoneNumbers << piece;
        else if (kind == Invalid)
            m_illegalPhoneNumbers << piece;
    }
    // One invalid number stops the whole request, even when others are valid. The alert lists the
    // invalid ones and the text stays for correction.
    if (!m_illegalPhoneNumbers.isEmpty()) {
        auto* alert =
            new platform::AlertView(QStringLiteral("以下是无效号码"), m_illegalPhoneNumbers.join(QLatin1Char(';')),
                                    nullptr, QStringLiteral("取消"), {QStringLiteral("确定")});
        alert->show();
        return;
    }
    // Reached when the text held no digits or only short runs that were ignored.
    if (m_legalPhoneNumbers.isEmpty()) {
        showTipWithContent(zrsharefriend::EmptyShareTip);
        return;
    }
    auto params = std::make_shared<ZRShareFriendInterfaceParams>();
    const auto& user = ZRAppData::shareInstance().userInfo;
    // Without user information the inviter's number is sent empty; both fields carry the same
    // value.
    params->mobile = user ? user->mobile : QString();
    params->invitor = params->mobile;
    params->share_type = QStringLiteral("1");
    params->beinvitor = m_legalPhoneNumbers.join(QLatin1Char(','));
    QPointer<ZRShareFriendViewController> self(this);
    ZRCivraSecondTermNetworkEngine::shareInstance().shareFriendParamWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            // The page may have been closed before the answer comes, so the tip is shown only if
            // it still exists.
            if (self)
                self->showTipWithContent(result.returnObject.toString());
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}
