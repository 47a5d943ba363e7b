/*
 * Shows the form of a traffic violation query and pushes the detail page with what was entered.
 * loadView creates the fields, the search button and the two pickers; viewDidLoad then styles the
 * fields, fills the pickers' lists and adds the buttons that open them. Both pickers use this
 * controller as data source and delegate and are told apart by their pointer. A selected row
 * changes the matching button's title and a row index, from which checkButtonAction puts the query
 * together.
 */
#include "features/traffic/ZRViolationQueriesViewController.h"

#include "base/GWImageService.h"
#include "base/ZRAppConfig.h"
#include "features/traffic/ZRCarWZInfoDetailViewController.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationController.h"
#include "platform/PickerView.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRAppItem.h"

#include <QEvent>
#include <QImage>
#include <QLabel>

#include <algorithm>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRViolationQueriesViewController)

namespace {

const QColor violationFormGrey(181, 181, 181);

QLabel* violationFormLabel(QWidget* parent, const QString& text, int width)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(0, 0, width, 41);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(181, 181, 181); background: transparent;"));
    return label;
}

// A clear view of the width at the left of the field, always shown.
QWidget* violationLeftView(platform::TextField* field, int width)
{
    auto* left = new QWidget(field);
    // The field needs its final height by now, since the view is placed just once: 41 in a 44 high
    // field gives y 1.
    left->setGeometry(0, (field->height() - 41) / 2, width, 41);
    // Moves the field's own text to the right of the view, which would otherwise cover it.
    field->setTextMargins(width, 0, 0, 0);
    return left;
}

platform::Button* violationPickerButton(QWidget* parent, const QString& title, int x, int width, double imageLeft)
{
    auto* button = new platform::Button(parent);
    button->setGeometry(x, 0, width, 41);
    button->setTitle(title);
    button->setTitleColor(violationFormGrey);
    QFont font = button->font();
    font.setPixelSize(16);
    button->setTitleFont(font);
    const QImage arrow = GWImageService::imageNamed(QStringLiteral("ViolationQueries_arrow"));
    button->setImage(arrow);
    // The arrow at imageLeft (inside the button), the title in the room before it: a longer title
    // ("澄D", "普通摩托车") never runs under the arrow.
    button->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    // An arrow too wide for the room after imageLeft moves left until it fits: in a 100 wide
    // button with imageLeft 92, a 12 wide arrow starts at 88.
    button->setImageEdgeInsets({0, std::min(imageLeft, width - arrow.deviceIndependentSize().width()), 0, 0});
    button->setTitleEdgeInsets({0, 0, 0, 8});
    return button;
}

} // namespace

ZRViolationQueriesViewController::ZRViolationQueriesViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

void ZRViolationQueriesViewController::loadView()
{
    ZRAppBaseViewController::loadView();
    QWidget* content = view();
    const platform::Screen& screen = platform::Screen::mainScreen();
    const int left = 20;
    const int width = screen.width() - 2 * left;
    // The first field starts 20 below the status and navigation bars, each following one 56 lower
    // (44 high and a gap of 12).
    int y = platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight + 20;
    // The loop runs over the members' addresses, so that each new field is stored in the member
    // itself.
    for (QPointer<platform::TextField>* field :
         {&m_carTypeTextField, &m_carNumberTextField, &m_frameAfterFourTextField}) {
        *field = new platform::TextField(content);
        (*field)->setGeometry(left, y, width, 44);
        y += 44 + 12;
    }
    m_searchButton = new platform::Button(content);
    m_searchButton->setGeometry(left, y + 8, width, 44);
    m_searchButton->setTitle(QStringLiteral("查询"));
    m_searchButton->setTitleColor(Qt::white);
    m_searchButton->setBackgroundColor(QColor(249, 112, 112));

    // The pickers at the bottom, under a bar whose button closes them.
    const int pickerTop = screen.height() - platform::PickerView::DefaultHeight;
    m_pickerDoneButton = new platform::Button(content);
    m_pickerDoneButton->setGeometry(0, pickerTop - 40, screen.width(), 40);
    m_pickerDoneButton->setTitle(QStringLiteral("完成"));
    m_pickerDoneButton->setTitleColor(QColor(249, 112, 112));
    m_pickerDoneButton->setBackgroundColor(QColor(246, 246, 246));
    // Both pickers take the same place at the bottom of the screen, so opening one has to hide the
    // other.
    for (QPointer<platform::PickerView>* picker : {&m_carTypePickView, &m_carNumberPickView}) {
        *picker = new platform::PickerView(content);
        (*picker)->setGeometry(0, pickerTop, screen.width(), platform::PickerView::DefaultHeight);
        (*picker)->setDataSource(this);
        (*picker)->setDelegate(this);
    }
    connect(m_searchButton, &QAbstractButton::clicked, this, [this] { checkButtonAction(); });
    connect(m_pickerDoneButton, &QAbstractButton::clicked, this, [this] { pickerButtonTouched(); });
}

void ZRViolationQueriesViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    m_searchButton->setCornerRadius(3);
    for (platform::TextField* field :
         {m_carTypeTextField.data(), m_carNumberTextField.data(), m_frameAfterFourTextField.data()}) {
        platform::LayerStyle style;
        style.cornerRadius = 2;
        style.backgroundColor = Qt::white;
        style.textColor = field == m_frameAfterFourTextField ? QColor(Qt::black) : violationFormGrey;
        field->setLayerStyle(style);
        // The filter sees the focus arrive in a field, which is how an open picker closes when the
        // user turns to typing.
        field->installEventFilter(this);
        connect(field, &QLineEdit::returnPressed, field, [field] { field->resignFirstResponder(); });
    }
    setTitle(appItem() ? appItem()->name : QStringLiteral("查询违章车辆"));
    m_frameAfterFourTextField->setInputMethodHints(Qt::ImhDigitsOnly);
    // Brings the pickers and their bar into the closed state in which the page opens.
    pickerButtonTouched();

    m_carTypeList = {QStringLiteral("小型汽车"), QStringLiteral("大型汽车"), QStringLiteral("普通摩托车"),
                     QStringLiteral("轻便摩托车")};
    // Runs parallel to m_carTypeList: row 2, "普通摩托车", is queried as "07". An entry added to one
    // list needs its counterpart at the same row of the other.
    m_carTypeNumberList = {QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("07"), QStringLiteral("08")};
    m_carNumberList = ZRAppConfig::shareInstance().plateNumberPrefixes();
    // The pickers got their data source in loadView, before these lists were filled, so they have
    // to ask for their rows again.
    m_carTypePickView->reloadAllComponents();
    m_carNumberPickView->reloadAllComponents();

    // 164 wide would cut the type button (74 + 100) and its arrow off; the view holds it whole.
    QWidget* typeLeft = violationLeftView(m_carTypeTextField, 74 + 100);
    violationFormLabel(typeLeft, QStringLiteral("车辆类型:"), 74);
    m_carTypeButton = violationPickerButton(typeLeft, QStringLiteral("小型车辆"), 74, 100, 92);
    QWidget* plateLeft = violationLeftView(m_carNumberTextField, 140);
    violationFormLabel(plateLeft, QStringLiteral("车牌号码:"), 74);
    m_carNumberButton =
        violationPickerButton(plateLeft, ZRAppConfig::shareInstance().defaultPlateNumberPrefix(), 74, 60, 52);
    violationFormLabel(violationLeftView(m_frameAfterFourTextField, 96), QStringLiteral("车架后四位:"), 96);
    connect(m_carTypeButton, &QAbstractButton::clicked, this, [this] { selectCarType(); });
    connect(m_carNumberButton, &QAbstractButton::clicked, this, [this] { selectCarNumber(); });
    setEndsEditingOnTouch(true);
}

bool ZRViolationQueriesViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn
        && (watched == m_carTypeTextField || watched == m_carNumberTextField || watched == m_frameAfterFourTextField)) {
        // Focus in any of the three fields closes an open picker, which shares the bottom of the
        // screen with the keyboard.
        pickerButtonTouched();
        // The type is chosen through its button only: the field gives the focus up before it
        // starts a cursor of its own (which would blink beside the next field's).
        if (watched == m_carTypeTextField) {
            m_carTypeTextField->resignFirstResponder();
            return true;
        }
    }
    // For the plate and frame fields the focus event goes on as usual, so they can be typed in.
    return ZRAppBaseViewController::eventFilter(watched, event);
}

void ZRViolationQueriesViewController::selectCarType()
{
    // Ending the editing first puts the keyboard away before the picker takes its place.
    platform::KeyboardNotifier::endEditing(view());
    m_carNumberPickView->hide();
    m_carTypePickView->show();
    // Raised above its siblings, so that no other part of the form covers it; the bar follows for
    // the same reason.
    m_carTypePickView->raise();
    m_pickerDoneButton->show();
    m_pickerDoneButton->raise();
}

// The counterpart of selectCarType for the plate prefix. The two have to stay alike, since the
// pickers share one place and one closing bar.
void ZRViolationQueriesViewController::selectCarNumber()
{
    platform::KeyboardNotifier::endEditing(view());
    m_carTypePickView->hide();
    m_carNumberPickView->show();
    m_carNumberPickView->raise();
    m_pickerDoneButton->show();
    m_pickerDoneButton->raise();
}

// Hiding touches neither the button titles nor the row indexes, so the last selected row stays
// chosen after closing.
void ZRViolationQueriesViewController::pickerButtonTouched()
{
    m_carTypePickView->hide();
    m_carNumberPickView->hide();
    m_pickerDoneButton->hide();
}

// Whatever isn't the type picker gets the plate prefixes, so a third picker would need a case of
// its own here and in didSelectRow.
QStringList ZRViolationQueriesViewController::rowsOf(platform::PickerView* pickerView) const
{
    return pickerView == m_carTypePickView ? m_carTypeList : m_carNumberList;
}

int ZRViolationQueriesViewController::numberOfRowsInComponent(platform::PickerView* pickerView, int)
{
    return int(rowsOf(pickerView).size());
}

QString ZRViolationQueriesViewController::titleForRow(platform::PickerView* pickerView, int row, int)
{
    // value() gives an empty string for a row outside the list, where an index operator would be
    // invalid.
    return rowsOf(pickerView).value(row);
}

// A selection takes effect at once, so the closing button has nothing left to confirm.
void ZRViolationQueriesViewController::didSelectRow(platform::PickerView* pickerView, int row, int)
{
    if (pickerView == m_carTypePickView) {
        m_carTypeButton->setTitle(m_carTypeList.value(row));
        // The row is kept beside the title because the query needs the code at that row, not the
        // text shown.
        m_carTypePickerIndex = row;
    } else {
        m_carNumberButton->setTitle(m_carNumberList.value(row));
        m_carNumberPickerIndex = row;
    }
}

void ZRViolationQueriesViewController::checkButtonAction()
{
    ZRQueriesCarInfo car;
    // Row 3 gives "08"; a row outside the list falls back to "02", the code paired with "小型汽车".
    car.carType = m_carTypeNumberList.value(m_carTypePickerIndex, QStringLiteral("02"));
    // The prefix comes from the button's title, which holds the configured default until a row is
    // selected.
    car.carNO = plateNumber(m_carNumberButton->title(), m_carNumberTextField->text());
    car.violCarLastCodes = m_frameAfterFourTextField->text();
    car.itemId = ZRAppData::shareInstance().wzItemID;
    if (m_carNumberTextField->text().isEmpty()) {
        showTipWithContent(QStringLiteral("请输入车牌号"));
        return;
    }
    if (car.violCarLastCodes.isEmpty()) {
        showTipWithContent(QStringLiteral("请输入车牌后四位"));
        return;
    }
    // Tested before the detail page is created, since without a navigation stack there is nothing
    // to push it on.
    if (!navigationController())
        return;
    auto* detail = new ZRCarWZInfoDetailViewController(car);
    detail->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(detail, true);
}

// With prefix "沪A", typed "b12345" becomes "沪AB12345". Typed "沪a12345" is put in upper case first,
// is then found to carry the prefix and stays "沪A12345". Empty input stays empty instead of
// turning into a bare prefix.
QString ZRViolationQueriesViewController::plateNumber(const QString& prefix, const QString& typed)
{
    const QString number = typed.toUpper();
    if (number.isEmpty() || number.startsWith(prefix))
        return number;
    return prefix + number;
}
