/*
 * Shows the shared text and picture above a grid of targets, a copy button and a cancel button,
 * and reports how the sheet ended by one signal. finishOnce() lets only the first outcome through,
 * whether it comes from a button, from done() or from the destructor. showEvent() fits the sheet
 * to the foot of the parent's window.
 */
#include "platform/ShareSheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {
constexpr int kColumns = 4;
constexpr int kPreviewSide = 64;
} // namespace

ShareSheet::ShareSheet(QWidget* parent, const QString& text, const QImage& image, const QList<ShareTarget>& targets)
    : QDialog(parent)
    , m_targets(targets)
{
    setObjectName(QStringLiteral("shareSheet"));
    // The sheet frees itself when closed, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("分享"));
    // A sheet rising from the foot of the application's window, no title bar of its own.
    setWindowFlag(Qt::FramelessWindowHint);

    auto* layout = new QVBoxLayout(this);
    auto* preview = new QHBoxLayout;
    if (!image.isNull()) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("shareImage"));
        picture->setPixmap(QPixmap::fromImage(
            image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        preview->addWidget(picture);
    }
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("shareText"));
    label->setWordWrap(true);
    // Shared text that holds markup is shown as it was typed.
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // wraps in the sheet's width
    preview->addWidget(label, 1);
    layout->addLayout(preview);

    auto* grid = new QGridLayout;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const ShareTarget target = targets.at(i);
        auto* button = new QPushButton(shareTargetTitle(target), this);
        button->setObjectName(QStringLiteral("share_") + shareTargetId(target));
        // Otherwise the dialog could make this its default button, and Return would choose a
        // target.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, target] {
            // The outcome is claimed before the signal, so neither accept() nor a slot that closes
            // the sheet adds a cancel.
            if (finishOnce()) {
                emit targetChosen(target);
                accept();
            }
        });
        // Fills row by row: with four columns, target 5 goes to row 1, column 1.
        grid->addWidget(button, int(i / kColumns), int(i % kColumns));
        m_targetButtons.append(button);
    }
    layout->addLayout(grid);

    auto* copy = new QPushButton(QStringLiteral("复制链接"), this);
    copy->setObjectName(QStringLiteral("shareCopyLink"));
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [this] {
        if (finishOnce()) {
            emit copyLinkChosen();
            accept();
        }
    });
    m_copyLink = copy;
    layout->addWidget(copy);

    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("shareCancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_cancel = cancel;
    layout->addWidget(cancel);
}

ShareSheet::~ShareSheet()
{
    // Reached with no outcome when the sheet is destroyed without being closed, for example
    // together with its parent.
    if (finishOnce())
        emit cancelled();
}

bool ShareSheet::finishOnce()
{
    if (m_finished)
        return false;
    m_finished = true;
    return true;
}

void ShareSheet::showEvent(QShowEvent* event)
{
    place();
    QDialog::showEvent(event);
}

void ShareSheet::place()
{
    const QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
    if (!host)
        return;
    const QRect app(host->mapToGlobal(QPoint(0, 0)), host->size());
    setFixedWidth(app.width());
    // The text wraps in the width the layout leaves it; it keeps the height of all its lines.
    if (auto* text = findChild<QLabel*>(QStringLiteral("shareText"))) {
        // The first activation gives the label its real width, from which the wrapped height
        // follows; the second, below, brings that height into the size hints.
        layout()->activate();
        text->setMinimumHeight(text->heightForWidth(text->width()));
    }
    layout()->activate();
    // Never taller than the window: 900 wanted in a window of 700 gives 700.
    const int height = std::min(std::max(sizeHint().height(), minimumSizeHint().height()), app.height());
    setFixedHeight(height);
    // QRect::bottom() is the last row inside, hence the 1: a window at 100 of height 700 has
    // bottom 799, so a sheet of 300 starts at 500.
    move(app.left(), app.bottom() + 1 - height);
}

void ShareSheet::done(int result)
{
    // Closing the sheet any other way than by a choice is a cancel.
    if (result == QDialog::Rejected && finishOnce())
        emit cancelled();
    QDialog::done(result);
}

QAbstractButton* ShareSheet::buttonForTarget(ShareTarget target) const
{
    // Relies on buttons having been added in the order of the targets. A target listed twice gives
    // its first button, an unknown one null.
    const qsizetype i = m_targets.indexOf(target);
    return i < 0 ? nullptr : m_targetButtons.at(i);
}

} // namespace platform
