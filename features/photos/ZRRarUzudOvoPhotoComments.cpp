/*
 * Loads, shows, posts and deletes the comments of one photo inside a page it is given. Server
 * answers change m_commentList, and reloadComments then copies the whole list into the table's
 * data source, so the list is the one source of what the rows show. The table, input bar, empty
 * view and refresh controls are built on first use by their getters, which other methods rely on
 * to fill the matching members. Answers may come after this object or its page has gone, so the
 * handlers hold weak pointers. m_loadedPages tells load-more which page to ask for.
 */
#include "features/photos/ZRRarUzudOvoPhotoComments.h"
#include "features/photos/ZRRarUzudOvoRefreshControls.h"

#include "base/GWSingleArrayDataSource.h"
#include "base/ZRAppBaseViewController.h"
#include "base/ZREmptyDataShowView.h"
#include "features/photos/ZRCommentTextViewAndButtonView.h"
#include "features/photos/ZRRarUzudOvoCommentTableViewCell.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/TextView.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>

namespace ZRRarUzudOvoPhotoCommentsLook {

// The bar's place is worked out from the foot of the screen, not from where it is now, so repeated
// keyboard notifications of different heights do not add up. On an 800 high screen, a 50 high bar
// sits at y 750, and at 450 over a 300 high keyboard.
QRect barFrame(int keyboardHeight)
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    const int height = ZRCommentTextViewAndButtonView::BarHeight;
    return QRect(0, screen.height() - height - keyboardHeight, screen.width(), height);
}

} // namespace ZRRarUzudOvoPhotoCommentsLook

ZRRarUzudOvoPhotoComments::ZRRarUzudOvoPhotoComments(ZRAppBaseViewController* page,
                                                     const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo,
                                                     const Look& look)
    : QObject(page)
    , m_page(page)
    , m_photoInfo(photoInfo)
    , m_look(look)
{
    // The page must not be null, as its view is used at once.
    page->view()->installEventFilter(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(platform::KeyboardNotifier::WillShowNotification, this,
                       &ZRRarUzudOvoPhotoComments::keyboardWillShow);
    center.addObserver(platform::KeyboardNotifier::WillHideNotification, this,
                       &ZRRarUzudOvoPhotoComments::keyboardWillHide);
}

ZRRarUzudOvoPhotoComments::~ZRRarUzudOvoPhotoComments()
{
    // The center was given this object as a plain observer, so it has to be taken out before it
    // goes.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool ZRRarUzudOvoPhotoComments::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the page's view puts the keyboard away. The bar is made on demand, so there may
    // be none yet.
    if (m_page && watched == m_page->view() && event->type() == QEvent::MouseButtonPress && m_commentBar)
        m_commentBar->touchesBeganResignFirstResponder();
    // QObject's own filter returns false, so the press is only watched and still reaches the view.
    return QObject::eventFilter(watched, event);
}

// Shared by the first load, the refresh and load-more; they differ only in the page number,
// counted from 1, and in what the handlers do. Both handlers are called without a check, so
// neither may be empty.
void ZRRarUzudOvoPhotoComments::requestComments(int page, CommentsHandler done, std::function<void()> failed)
{
    auto params = std::make_shared<ZRPhotoCommentInterfaceParams>();
    params->mobile = ZRRarUzudOvoRequestFields::mobile();
    params->currentPage = QString::number(page);
    params->pageNumber = PageSize;
    params->guid = m_photoInfo ? ZRRarUzudOvoRequestFields::guid(m_photoInfo->info().guid) : QString();
    ZRCivraFirstTermNetworkEngine::shareInstance().photoCommentWithParams(
        params,
        [done](const GWInterfaceReturnResult& result) {
            done(result.returnObject.value<QList<ZRRarUzudOvoPhotoCommentInfo>>());
        },
        [failed](const platform::Error&) { failed(); });
}

// Builds the table on first use together with its data source; null if the page went before that.
// It starts hidden, which isTableShown reads as no comments shown yet, and reloadComments reveals
// it.
platform::TableView* ZRRarUzudOvoPhotoComments::commentTableView()
{
    if (!m_commentTableView && m_page) {
        auto* table = new platform::TableView(m_page->view());
        table->setGeometry(m_look.tableFrame);
        table->registerClass<ZRRarUzudOvoCommentTableViewCell>(m_look.cellIdentifier);
        // The data source calls this for each cell it fills, and the cell gets this object as
        // delegate so that its delete button ends in deleteButtonActionWithCommentInfo.
        const QPointer<ZRRarUzudOvoPhotoComments> self(this);
        m_arrayDataSource = std::make_unique<GWSingleArrayDataSource>(
            QVariantList(), m_look.cellIdentifier, [self](QWidget* cell, const QVariant& item) {
                auto* row = qobject_cast<ZRRarUzudOvoCommentTableViewCell*>(cell);
                if (!row)
                    return;
                row->setDelegate(self.data());
                row->configureForPhotoInfo(item.value<ZRRarUzudOvoPhotoCommentInfo>());
            });
        // The table gets a bare pointer while this object owns the data source; a replaced data
        // source would have to be set on the table again.
        table->setDataSource(m_arrayDataSource.get());
        table->setDelegate(this);
        m_commentTableView = table;
        table->addSubview(pullDownRefreshControl());
        table->addSubview(loadMoreRefreshControl());
        table->hide();
    }
    return m_commentTableView;
}

ZRCommentTextViewAndButtonView* ZRRarUzudOvoPhotoComments::commentTextFieldAndButtonView()
{
    if (!m_commentBar && m_page) {
        m_commentBar = new ZRCommentTextViewAndButtonView(m_page->view());
        m_commentBar->setGeometry(ZRRarUzudOvoPhotoCommentsLook::barFrame(0));
        m_commentBar->setDelegate(this);
    }
    return m_commentBar;
}

ZREmptyDataShowView* ZRRarUzudOvoPhotoComments::commentEmptyShowView()
{
    if (!m_emptyView && m_page) {
        QColor text(181, 181, 181);
        text.setAlphaF(181.0 / 255.0);
        // Without an image the size is left invalid instead of 50 by 50; the detail page's look
        // has no image.
        const QSizeF imageSize = m_look.emptyImage.isNull() ? QSizeF() : QSizeF(50, 50);
        m_emptyView = new ZREmptyDataShowView(m_look.tableFrame, m_look.emptyImage,
                                              {QStringLiteral("还没有人发表过评论"), QStringLiteral("你来做第一名吧")},
                                              m_look.emptyTop, imageSize, 14, text, m_page->view());
    }
    return m_emptyView;
}

void ZRRarUzudOvoPhotoComments::showEmptyView()
{
    // Once the table is shown, the empty view must not be raised over it again.
    if (isTableShown())
        return;
    commentEmptyShowView()->show();
    commentEmptyShowView()->raise();
    commentTextFieldAndButtonView()->show();
    // The getter on the line before has filled m_commentBar. The bar is raised after the empty
    // view so that it stays on top and can be used for a first comment.
    m_commentBar->raise();
}

// Brings the screen in line with m_commentList; every change of the list has to be followed by
// this call. It also swaps the empty view for the table, even for an empty list.
void ZRRarUzudOvoPhotoComments::reloadComments()
{
    QVariantList items;
    items.reserve(m_commentList.size());
    for (const auto& comment : std::as_const(m_commentList))
        items.append(QVariant::fromValue(comment));
    if (m_emptyView)
        m_emptyView->hide();
    // Has to come before setItems: the first call of this getter also creates m_arrayDataSource,
    // which is null until then.
    commentTableView()->show();
    commentTextFieldAndButtonView()->show();
    m_commentBar->raise();
    m_arrayDataSource->setItems(items);
    // The data source must have the new items before the table asks for its rows again.
    m_commentTableView->reloadData();
}

// The empty view stands from the start and stays when the answer has no comments or the request
// fails; only a list with comments brings the table.
void ZRRarUzudOvoPhotoComments::loadFirstPage(std::function<void()> done)
{
    showEmptyView();
    const QPointer<ZRRarUzudOvoPhotoComments> self(this);
    requestComments(
        1,
        [self, done](const QList<ZRRarUzudOvoPhotoCommentInfo>& comments) {
            if (!self)
                return;
            // Runs before the list is shown, so a loading view is gone by then. The handler must
            // not delete this object, which is used again right after it.
            if (done)
                done();
            self->m_commentList = comments;
            self->m_loadedPages = 1;
            if (!comments.isEmpty())
                self->reloadComments();
        },
        [self, done] {
            if (self && done)
                done();
        });
}

void ZRRarUzudOvoPhotoComments::refreshControlTriggered()
{
    const QPointer<ZRRarUzudOvoPhotoComments> self(this);
    requestComments(
        1,
        [self](const QList<ZRRarUzudOvoPhotoCommentInfo>& comments) {
            if (!self)
                return;
            // The new first page replaces all rows, including those of later pages, so the page
            // count goes back to 1 and the next load-more asks for page 2.
            self->m_commentList = comments;
            self->m_loadedPages = 1;
            self->reloadComments();
            self->pullDownRefreshControl()->endRefreshing();
        },
        [self] {
            if (!self)
                return;
            if (self->m_page)
                self->m_page->showTipWithContent(LoadFailedTip);
            // Ended on failure as well as on success, or the control would go on showing a refresh
            // that is over. The old rows stay.
            self->pullDownRefreshControl()->endRefreshing();
        });
}

void ZRRarUzudOvoPhotoComments::loadMoreTriggered()
{
    const QPointer<ZRRarUzudOvoPhotoComments> self(this);
    // Fixed when the request is sent. With 1 page loaded it asks for 2; an answer with rows makes
    // the count 2, so page 3 is next, while an empty page 3 leaves it at 2.
    const int page = m_loadedPages + 1;
    requestComments(
        page,
        [self, page](const QList<ZRRarUzudOvoPhotoCommentInfo>& comments) {
            if (!self)
                return;
            // An empty page is asked for again next time; a page already passed is not counted twice.
            if (!comments.isEmpty() && self->m_loadedPages < page)
                self->m_loadedPages = page;
            self->m_commentList.append(comments);
            self->reloadComments();
            self->loadMoreRefreshControl()->endRefreshing();
        },
        [self] {
            if (!self)
                return;
            if (self->m_page)
                self->m_page->showTipWithContent(LoadFailedTip);
            self->loadMoreRefreshControl()->endRefreshing();
        });
}

void ZRRarUzudOvoPhotoComments::keyboardWillShow(const platform::Notification& notification)
{
    const int keyboard = int(platform::KeyboardNotifier::keyboardFrameEnd(notification).height());
    // The getter may create the bar here, and gives null when the page has gone before there was
    // one.
    if (ZRCommentTextViewAndButtonView* bar = commentTextFieldAndButtonView())
        bar->setGeometry(ZRRarUzudOvoPhotoCommentsLook::barFrame(keyboard));
}

void ZRRarUzudOvoPhotoComments::keyboardWillHide(const platform::Notification&)
{
    if (ZRCommentTextViewAndButtonView* bar = commentTextFieldAndButtonView())
        bar->setGeometry(ZRRarUzudOvoPhotoCommentsLook::barFrame(0));
}

void ZRRarUzudOvoPhotoComments::commitButtonTouched(platform::Button*, platform::TextView* textView)
{
    const QString content = textView->toPlainText();
    // The bar keeps its prompt as real text in the text view, so it has to be told apart from a
    // comment by comparison. Trimming is for the check only: the text is sent with its spaces as
    // typed.
    if (content.trimmed().isEmpty() || content == ZRCommentTextViewAndButtonView::PromptText)
        return;
    auto params = std::make_shared<ZRAddPhotoCommentInterfaceParams>();
    params->guid = m_photoInfo ? ZRRarUzudOvoRequestFields::guid(m_photoInfo->info().guid) : QString();
    params->mobile = ZRRarUzudOvoRequestFields::mobile();
    params->content = content;
    const QPointer<ZRRarUzudOvoPhotoComments> self(this);
    const QPointer<platform::TextView> input(textView);
    ZRCivraFirstTermNetworkEngine::shareInstance().addPhotoCommentWithParams(
        params,
        [self, input, content](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            // The text is cleared only on success, so after a failure it is still there to be sent
            // again.
            if (input)
                input->setText(ZRCommentTextViewAndButtonView::PromptText);
            if (self->m_page)
                self->m_page->showTipWithContent(PostedTip);
            // The new row is put together here instead of asking the server for the list again,
            // with the device's clock as its time. It goes to the end of the rows loaded so far,
            // and the page count does not change.
            ZRRarUzudOvoPhotoCommentInfo comment;
            comment.content = content;
            comment.mobile = ZRRarUzudOvoRequestFields::mobile();
            comment.trueMobile = comment.mobile;
            comment.createTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            self->m_commentList.append(comment);
            self->reloadComments();
        },
        [](const platform::Error&) {});
}

void ZRRarUzudOvoPhotoComments::deleteButtonActionWithCommentInfo(const ZRRarUzudOvoPhotoCommentInfo& commentInfo)
{
    auto params = std::make_shared<ZRDeleteMyPhotoCommentInterfaceParams>();
    params->commentId = commentInfo.commentId;
    const QPointer<ZRRarUzudOvoPhotoComments> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().deleteMyPhotoCommentWithParams(
        params,
        [self, commentInfo](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            // The handler has its own copy of the comment, since the row that passed it may be
            // gone by now. The first equal entry is removed; if a refresh has already dropped it,
            // the list stays as it is.
            self->m_commentList.removeOne(commentInfo);
            self->reloadComments();
            if (self->m_page)
                self->m_page->showTipWithContent(DeletedTip);
        },
        [self](const platform::Error&) {
            if (self && self->m_page)
                self->m_page->showTipWithContent(DeleteFailedTip);
        });
}

std::optional<double> ZRRarUzudOvoPhotoComments::heightForRowAtIndexPath(platform::TableView*,
                                                                         const platform::IndexPath& indexPath)
{
    // m_commentList changes before the data source does, so the table may still ask about an old
    // row. With 30 rows cut to 15 by a refresh, row 20 gets height 0 instead of reading past the
    // list.
    if (indexPath.row < 0 || indexPath.row >= m_commentList.size())
        return 0.0;
    return ZRRarUzudOvoCommentTableViewCell::cellHeightWithPhotoData(m_commentList.at(indexPath.row));
}

QWidget* ZRRarUzudOvoPhotoComments::viewForHeaderInSection(platform::TableView*, int)
{
    // Only a look with sectionHeader set gets a header; the detail page asks for one, the comment
    // list page does not.
    if (!m_look.sectionHeader)
        return nullptr;
    const int w = platform::Screen::mainScreen().width();
    auto* header = new QWidget;
    header->resize(w, 35);
    QColor background(237, 237, 237);
    background.setAlphaF(237.0 / 255.0);
    platform::ViewColors::setBackgroundColor(header, background);
    auto* label = new QLabel(HeaderTitle, header);
    label->setGeometry(14, 0, 100, 35);
    label->setFont(platform::systemFont(16));
    platform::ViewColors::setTextColor(label, QColor(120, 120, 120));
    return header;
}

void ZRRarUzudOvoPhotoComments::scrollViewDidScroll(platform::ScrollView*)
{
    // Scrolling and the end of a drag are passed on to the refresh controls, which call back
    // refreshControlTriggered or loadMoreTriggered.
    refreshControls()->scrollViewDidScroll();
}

void ZRRarUzudOvoPhotoComments::scrollViewDidEndDragging(platform::ScrollView*, bool)
{
    refreshControls()->scrollViewDidEndDragging();
}

ZRRarUzudOvoRefreshControls* ZRRarUzudOvoPhotoComments::refreshControls()
{
    // The callbacks hold this object directly, which works because the controls are its child and
    // are deleted with it.
    if (!m_refreshControls)
        m_refreshControls = new ZRRarUzudOvoRefreshControls([this] { refreshControlTriggered(); },
                                                            [this] { loadMoreTriggered(); }, true, this);
    return m_refreshControls;
}
