#include "features/surveys/QNInvestigationVoteCell.h"

#include "features/surveys/QNLineSpacedLabel.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "services/station/QNJsonText.h"

#include <QJsonArray>

QNInvestigationVoteCell::QNInvestigationVoteCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
}

int QNInvestigationVoteCell::code(const QJsonObject& data, QLatin1String key)
{
    return int(QNJsonText::read(data, key).integerValue());
}

double QNInvestigationVoteCell::heightWithContent(const QJsonObject& data)
{
    if (data.isEmpty())
        return 50;
    const double w = platform::Screen::mainScreen().width();
    const double description = QNLineSpacedLabel::fittedHeight(QNJsonText::read(data, QLatin1String("content")).text(),
                                                               platform::systemFont(16), w - 24);
    const qsizetype options = data.value(QLatin1String("item")).toArray().size();
    double height = description + 28 + 60 * double(options) + 12;
    if (code(data, QLatin1String("has_res")) == 1)
        height += 55;
    return height;
}

void QNInvestigationVoteCell::setData(const QJsonObject& data)
{
    m_data = data;
    layoutSubviews();
}

QList<QNInvestigationVoteControl*> QNInvestigationVoteCell::voteArray() const
{
    QList<QNInvestigationVoteControl*> controls;
    for (const QPointer<QNInvestigationVoteControl>& control : m_voteArray) {
        if (control)
            controls.append(control);
    }
    return controls;
}

void QNInvestigationVoteCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    QWidget* content = contentView();
    qDeleteAll(content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    m_voteArray.clear();
    if (m_data.isEmpty())
        return;
    const double w = platform::Screen::mainScreen().width();
    auto* description = new QNLineSpacedLabel(content);
    description->setTextFont(platform::systemFont(16));
    description->setTextColor(QColor(0x33, 0x33, 0x33));
    description->setText(QNJsonText::read(m_data, QLatin1String("content")).text());
    description->setGeometry(QRectF(12, 12, w - 24, description->fittedHeight(w - 24)).toAlignedRect());
    description->show();
    const double top = 12 + description->fittedHeight(w - 24) + 12;
    const QJsonArray items = m_data.value(QLatin1String("item")).toArray();
    const QJsonArray results = m_data.value(QLatin1String("res_item")).toArray();
    const int hasRes = code(m_data, QLatin1String("has_res"));
    const int type = code(m_data, QLatin1String("type"));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject item = items.at(i).toObject();
        auto* control = new QNInvestigationVoteControl(content);
        control->has_res = hasRes;
        control->item_id = QNJsonText::read(item, QLatin1String("item_id")).text();
        control->item_content = QNJsonText::read(item, QLatin1String("item_content")).text();
        if (i < results.size())
            control->res_o = QNJsonText::read(results.at(i).toObject(), QLatin1String("res_o")).text();
        control->type = type;
        control->setTag(int(i));
        control->setGeometry(QRectF(12, top + 66 * double(i), w - 24, 60).toRect());
        connect(control, &QNInvestigationVoteControl::singleChosen, this, &QNInvestigationVoteCell::singleChosen);
        control->layoutControl();
        control->show();
        m_voteArray.append(control);
    }
    if (hasRes == 1) {
        auto* button = new platform::Button(content);
        button->setTitle(QStringLiteral("投票"));
        button->setTitleColor(Qt::white);
        button->setBackgroundColor(QColor(0xF9, 0x70, 0x70));
        button->setTitleFont(platform::systemFont(18));
        button->setCornerRadius(3);
        button->setGeometry(QRectF((w - 268) / 2, content->height() - 42, 268, 36).toRect());
        connect(button, &QAbstractButton::clicked, this, &QNInvestigationVoteCell::voteSubmit);
        button->show();
        m_voteButton = button;
    }
}

void QNInvestigationVoteCell::singleChosen(QNInvestigationVoteControl* chosen)
{
    for (QNInvestigationVoteControl* control : voteArray()) {
        if (control != chosen && control->isSelect)
            control->untick();
    }
}

void QNInvestigationVoteCell::voteSubmit()
{
    QStringList ids;
    for (QNInvestigationVoteControl* control : voteArray()) {
        if (control->isSelect)
            ids << control->item_id;
    }
    if (m_delegate)
        m_delegate->investigationVoteCell(ids.join(QLatin1Char(',')));
}
