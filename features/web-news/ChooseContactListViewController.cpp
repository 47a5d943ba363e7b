/*
 * Shows the contact entries in a table and keeps the user's choice as a list of entry texts. Row
 * taps and the select-all button change that list first and then call refreshCheckMarks, so the
 * marks are always derived from the list. Cells made later by scrolling read the same list. Saving
 * passes it to the delegate, and both ways out dismiss the controller.
 */
#include "features/web-news/ChooseContactListViewController.h"

#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewColors.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// The layout uses this fixed width, not the view's; right-hand buttons are placed by subtracting
// from it.
constexpr int ContactPickerWidth = 320;

// A bar button as wide as its title, 40 high, black title.
platform::Button* contactPickerButton(QWidget* parent, const QString& title)
{
    auto* button = new platform::Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    button->resize(QFontMetrics(button->font()).horizontalAdvance(title), 40);
    return button;
}

} // namespace

ChooseContactListViewController::ChooseContactListViewController(const QStringList& allContacts, QObject* parent)
    : platform::ViewController(parent)
    , m_allContacts(allContacts)
{
}

ChooseContactListViewController::~ChooseContactListViewController()
{
    // Clears the table's pointers to this controller, so a table that outlives this part of the
    // object cannot call back into it.
    if (m_contactTableView) {
        m_contactTableView->setDataSource(nullptr);
        m_contactTableView->setDelegate(nullptr);
    }
}

void ChooseContactListViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // The choice starts empty each time the view loads.
    m_choosedContactPerson.clear();
    m_allPath.clear();

    auto* bar = new QWidget(view());
    bar->setGeometry(0, 20, ContactPickerWidth, 40);
    platform::Button* cancelButton = contactPickerButton(bar, QStringLiteral("取消"));
    cancelButton->move(14, 0);
    platform::Button* saveButton = contactPickerButton(bar, QStringLiteral("保存"));
    // Placed from the button's measured width: a title 28 wide puts it at 320 - 14 - 28 = 278.
    saveButton->move(ContactPickerWidth - 14 - saveButton->width(), 0);
    connect(cancelButton, &platform::Button::clicked, this, &ChooseContactListViewController::cancel);
    connect(saveButton, &platform::Button::clicked, this, &ChooseContactListViewController::save);

    m_header = new QWidget(view());
    m_header->resize(ContactPickerWidth, 30);
    platform::ViewColors::setBackgroundColor(m_header, Qt::white);
    auto* label = new QLabel(QStringLiteral("手机联系人"), m_header);
    label->setGeometry(14, 0, label->sizeHint().width(), 30);
    m_selectAll = new platform::Button(m_header);
    m_selectAll->setTitle(QStringLiteral("全选"));
    m_selectAll->setTitleColor(Qt::black);
    m_selectAll->setGeometry(ContactPickerWidth - 14 - 80, 0, 80, 30);
    connect(m_selectAll, &platform::Button::clicked, this, &ChooseContactListViewController::changeImage);
    // Kept hidden until the table asks for it in viewForHeaderInSection.
    m_header->hide();

    m_contactTableView = new platform::TableView(view());
    // Starts below the bar, which ends at 20 + 40 = 60; a view 568 high leaves 508, and a view
    // under 60 high gives 0 instead of a negative height.
    m_contactTableView->setGeometry(0, 60, ContactPickerWidth, std::max(0, view()->height() - 60));
    // The class must be registered before reloadData, since cellForRowAtIndexPath dequeues by this
    // identifier.
    m_contactTableView->registerClass<platform::TableViewCell>(CellIdentifier);
    m_contactTableView->setDataSource(this);
    m_contactTableView->setDelegate(this);
    m_contactTableView->reloadData();
}

int ChooseContactListViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_allContacts.size());
}

platform::TableViewCell* ChooseContactListViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                const platform::IndexPath& indexPath)
{
    // The cell may have served another row, so the text and the mark are both set each time;
    // without the None case an old tick would stay.
    platform::TableViewCell* cell = tableView->dequeueReusableCell(CellIdentifier, indexPath);
    const QString entry = m_allContacts.value(indexPath.row);
    cell->textLabel()->setText(entry);
    cell->setAccessoryType(m_choosedContactPerson.contains(entry) ? platform::TableViewCell::AccessoryType::Checkmark
                                                                  : platform::TableViewCell::AccessoryType::None);
    m_allPath.append(indexPath);
    return cell;
}

std::optional<double> ChooseContactListViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                               const platform::IndexPath&)
{
    return 44;
}

std::optional<double> ChooseContactListViewController::heightForHeaderInSection(platform::TableView*, int)
{
    // Matches the height given to m_header in viewDidLoad.
    return 30;
}

QWidget* ChooseContactListViewController::viewForHeaderInSection(platform::TableView*, int)
{
    if (m_header)
        m_header->show();
    return m_header;
}

void ChooseContactListViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                              const platform::IndexPath& indexPath)
{
    // Removes the highlight, leaving the check mark as the sign of choice.
    tableView->deselectRowAtIndexPath(indexPath);
    const QString entry = m_allContacts.value(indexPath.row);
    // The choice goes by text, not by row, so two rows with equal entries are ticked and unticked
    // together.
    if (m_choosedContactPerson.contains(entry))
        m_choosedContactPerson.removeAll(entry);
    else
        m_choosedContactPerson.append(entry);
    refreshCheckMarks();
}

void ChooseContactListViewController::changeImage()
{
    // The flag follows presses of this button only, not row taps. After select-all and one row
    // unticked by hand, the next press still unticks everything.
    m_isAllSelected = !m_isAllSelected;
    m_selectAll->setTitle(m_isAllSelected ? QStringLiteral("取消全选") : QStringLiteral("全选"));
    if (m_isAllSelected) {
        for (const QString& entry : std::as_const(m_allContacts)) {
            // Skips entries already chosen, which keeps their place and avoids repeats: with C
            // ticked among A, B, C the result is C, A, B.
            if (!m_choosedContactPerson.contains(entry))
                m_choosedContactPerson.append(entry);
        }
    } else {
        for (const QString& entry : std::as_const(m_allContacts))
            m_choosedContactPerson.removeAll(entry);
    }
    refreshCheckMarks();
}

void ChooseContactListViewController::refreshCheckMarks()
{
    if (!m_contactTableView)
        return;
    // Only visible rows need changing here; the others get their mark when cellForRowAtIndexPath
    // fills them.
    for (const platform::IndexPath& path : m_contactTableView->indexPathsForVisibleRows()) {
        if (platform::TableViewCell* cell = m_contactTableView->cellForRowAtIndexPath(path))
            cell->setAccessoryType(m_choosedContactPerson.contains(m_allContacts.value(path.row))
                                       ? platform::TableViewCell::AccessoryType::Checkmark
                                       : platform::TableViewCell::AccessoryType::None);
    }
}

void ChooseContactListViewController::save()
{
    // Called before the dismissal, and with an empty list when nothing is ticked; without a
    // delegate the picker just closes.
    if (PassAndDisplayTheChoosedContacts* d = delegate())
        d->passAndDisplayChoosedContacts(m_choosedContactPerson);
    dismissViewController(true);
}

void ChooseContactListViewController::cancel()
{
    dismissViewController(true);
}
