#include "features/photos/ZRRarUzudOvoPhotoCommentListViewController.h"

#include "base/GWImageService.h"
#include "base/GWSingleArrayDataSource.h"
#include "base/PRRefreshControl.h"
#include "base/ZREmptyDataShowView.h"
#include "features/photos/ZRCommentTextViewAndButtonView.h"
#include "features/photos/ZRRarUzudOvoCommentTableViewCell.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

#include <QDateTime>
#include <QEvent>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoPhotoCommentListViewController)

namespace ZRRarUzudOvoPhotoCommentListLook {

constexpr int Top = 64;
constexpr int BarHeight = ZRCommentTextViewAndButtonView::BarHeight;
const QColor Background(240, 245, 249);

QRect contentFrame()
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    return QRect(0, Top, screen.width(), screen.height() - Top - BarHeight);
}

QRect barFrame(int keyboardHeight)
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    return QRect(0, screen.height() - BarHeight - keyboardHeight, screen.width(), BarHeight);
}

} // namespace ZRRarUzudOvoPhotoCommentListLook

ZRRarUzudOvoPhotoCommentListViewController::ZRRarUzudOvoPhotoCommentListViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

ZRRarUzudOvoPhotoCommentListViewController::~ZRRarUzudOvoPhotoCommentListViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

ZRRarUzudOvoPhotoCommentListViewController* ZRRarUzudOvoPhotoCommentListViewController::initPhotoCommentWithPhotoInfo(
    const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    auto* page = new ZRRarUzudOvoPhotoCommentListViewController;
    page->setPhotoInfo(photoInfo);
    return page;
}

void ZRRarUzudOvoPhotoCommentListViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), ZRRarUzudOvoPhotoCommentListLook::Background);
    view()->installEventFilter(this);
    showLoadingViewInContent();
    const QPointer<ZRRarUzudOvoPhotoCommentListViewController> self(this);
    requestComments(
        1,
        [self](const QList<ZRRarUzudOvoPhotoCommentInfo>& comments) {
            if (!self)
                return;
            self->removeLoadingView();
            self->m_commentList = comments;
            self->m_loadedPages = 1;
            if (comments.isEmpty())
                self->showEmptyView();
            else
                self->reloadComments();
        },
        [self] {
            if (!self)
                return;
            self->removeLoadingView();
            self->showEmptyView();
        });
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(platform::KeyboardNotifier::WillShowNotification, this,
                       &ZRRarUzudOvoPhotoCommentListViewController::keyboardWillShow);
    center.addObserver(platform::KeyboardNotifier::WillHideNotification, this,
                       &ZRRarUzudOvoPhotoCommentListViewController::keyboardWillHide);
}

bool ZRRarUzudOvoPhotoCommentListViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::MouseButtonPress && m_commentBar)
        m_commentBar->touchesBeganResignFirstResponder();
    return ZRAppBaseViewController::eventFilter(watched, event);
}

void ZRRarUzudOvoPhotoCommentListViewController::requestComments(int page, CommentsHandler done,
                                                                 std::function<void()> failed)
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

platform::TableView* ZRRarUzudOvoPhotoCommentListViewController::commentTableView()
{
    if (!m_commentTableView) {
        auto* table = new platform::TableView(view());
        table->setGeometry(ZRRarUzudOvoPhotoCommentListLook::contentFrame());
        table->registerClass<ZRRarUzudOvoCommentTableViewCell>(ZRRarUzudOvoCommentTableViewCell::CellIdentifier);
        const QPointer<ZRRarUzudOvoPhotoCommentListViewController> self(this);
        m_arrayDataSource = std::make_unique<GWSingleArrayDataSource>(
            QVariantList(), ZRRarUzudOvoCommentTableViewCell::CellIdentifier,
            [self](QWidget* cell, const QVariant& item) {
                auto* row = qobject_cast<ZRRarUzudOvoCommentTableViewCell*>(cell);
                if (!row)
                    return;
                row->setDelegate(self.data());
                row->configureForPhotoInfo(item.value<ZRRarUzudOvoPhotoCommentInfo>());
            });
        table->setDataSource(m_arrayDataSource.get());
        table->setDelegate(this);
        m_commentTableView = table;
        table->addSubview(pullDownRefreshControl());
        table->addSubview(loadMoreRefreshControl());
        table->show();
        commentTextFieldAndButtonView()->show();
        m_commentBar->raise();
    }
    return m_commentTableView;
}

ZRCommentTextViewAndButtonView* ZRRarUzudOvoPhotoCommentListViewController::commentTextFieldAndButtonView()
{
    if (!m_commentBar) {
        m_commentBar = new ZRCommentTextViewAndButtonView(view());
        m_commentBar->setGeometry(ZRRarUzudOvoPhotoCommentListLook::barFrame(0));
        m_commentBar->setDelegate(this);
    }
    return m_commentBar;
}

PRRefreshControl* ZRRarUzudOvoPhotoCommentListViewController::pullDownRefreshControl()
{
    if (!m_pullDown) {
        m_pullDown = PRRefreshControl::createPullDownRefreshControl();
        connect(m_pullDown, &PRRefreshControl::valueChanged, this, [this] { refreshControlTriggered(); });
    }
    return m_pullDown;
}

PRRefreshControl* ZRRarUzudOvoPhotoCommentListViewController::loadMoreRefreshControl()
{
    if (!m_loadMore) {
        m_loadMore = PRRefreshControl::createLoadMoreRefreshControl();
        connect(m_loadMore, &PRRefreshControl::valueChanged, this, [this] { loadMoreTriggered(); });
    }
    return m_loadMore;
}

ZREmptyDataShowView* ZRRarUzudOvoPhotoCommentListViewController::commentEmptyShowView()
{
    if (!m_emptyView) {
        QColor text(181, 181, 181);
        text.setAlphaF(181.0 / 255.0);
        m_emptyView = new ZREmptyDataShowView(ZRRarUzudOvoPhotoCommentListLook::contentFrame(),
                                              GWImageService::imageNamed(QStringLiteral("rarUzudOvoCommentEmptyImage")),
                                              {QStringLiteral("还没有人发表过评论"), QStringLiteral("你来做第一名吧")},
                                              100, QSizeF(50, 50), 14, text, view());
    }
    return m_emptyView;
}

void ZRRarUzudOvoPhotoCommentListViewController::showEmptyView()
{
    commentEmptyShowView()->show();
    commentEmptyShowView()->raise();
    commentTextFieldAndButtonView()->show();
    m_commentBar->raise();
}

void ZRRarUzudOvoPhotoCommentListViewController::reloadComments()
{
    QVariantList items;
    items.reserve(m_commentList.size());
    for (const auto& comment : std::as_const(m_commentList))
        items.append(QVariant::fromValue(comment));
    commentTableView()->raise();
    m_commentBar->raise();
    m_arrayDataSource->setItems(items);
    m_commentTableView->reloadData();
}

void ZRRarUzudOvoPhotoCommentListViewController::refreshControlTriggered()
{
    const QPointer<ZRRarUzudOvoPhotoCommentListViewController> self(this);
    requestComments(
        1,
        [self](const QList<ZRRarUzudOvoPhotoCommentInfo>& comments) {
            if (!self)
                return;
            self->m_commentList = comments;
            self->m_loadedPages = 1;
            self->reloadComments();
            self->pullDownRefreshControl()->endRefreshing();
        },
        [self] {
            if (!self)
                return;
            self->showTipWithContent(LoadFailedTip);
            self->pullDownRefreshControl()->endRefreshing();
        });
}

void ZRRarUzudOvoPhotoCommentListViewController::loadMoreTriggered()
{
    const QPointer<ZRRarUzudOvoPhotoCommentListViewController> self(this);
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
            self->showTipWithContent(LoadFailedTip);
            self->loadMoreRefreshControl()->endRefreshing();
        });
}

void ZRRarUzudOvoPhotoCommentListViewController::keyboardWillShow(const platform::Notification& notification)
{
    const int keyboard = int(platform::KeyboardNotifier::keyboardFrameEnd(notification).height());
    commentTextFieldAndButtonView()->setGeometry(ZRRarUzudOvoPhotoCommentListLook::barFrame(keyboard));
}

void ZRRarUzudOvoPhotoCommentListViewController::keyboardWillHide(const platform::Notification&)
{
    commentTextFieldAndButtonView()->setGeometry(ZRRarUzudOvoPhotoCommentListLook::barFrame(0));
}

void ZRRarUzudOvoPhotoCommentListViewController::commitButtonTouched(platform::Button*, platform::TextView* textView)
{
    const QString content = textView->toPlainText();
    if (content.trimmed().isEmpty() || content == ZRCommentTextViewAndButtonView::PromptText)
        return;
    auto params = std::make_shared<ZRAddPhotoCommentInterfaceParams>();
    params->guid = m_photoInfo ? ZRRarUzudOvoRequestFields::guid(m_photoInfo->info().guid) : QString();
    params->mobile = ZRRarUzudOvoRequestFields::mobile();
    params->content = content;
    const QPointer<ZRRarUzudOvoPhotoCommentListViewController> self(this);
    const QPointer<platform::TextView> input(textView);
    ZRCivraFirstTermNetworkEngine::shareInstance().addPhotoCommentWithParams(
        params,
        [self, input, content](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            if (input)
                input->setText(ZRCommentTextViewAndButtonView::PromptText);
            self->showTipWithContent(PostedTip);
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

void ZRRarUzudOvoPhotoCommentListViewController::deleteButtonActionWithCommentInfo(
    const ZRRarUzudOvoPhotoCommentInfo& commentInfo)
{
    auto params = std::make_shared<ZRDeleteMyPhotoCommentInterfaceParams>();
    params->commentId = commentInfo.commentId;
    const QPointer<ZRRarUzudOvoPhotoCommentListViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().deleteMyPhotoCommentWithParams(
        params,
        [self, commentInfo](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            self->m_commentList.removeOne(commentInfo);
            self->reloadComments();
            self->showTipWithContent(DeletedTip);
        },
        [self](const platform::Error&) {
            if (self)
                self->showTipWithContent(DeleteFailedTip);
        });
}

std::optional<double> ZRRarUzudOvoPhotoCommentListViewController::heightForRowAtIndexPath(
    platform::TableView*, const platform::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_commentList.size())
        return 0.0;
    return ZRRarUzudOvoCommentTableViewCell::cellHeightWithPhotoData(m_commentList.at(indexPath.row));
}

void ZRRarUzudOvoPhotoCommentListViewController::scrollViewDidScroll(platform::ScrollView*)
{
    loadMoreRefreshControl()->scrollViewDidScroll();
    pullDownRefreshControl()->scrollViewDidScroll();
    loadMoreRefreshControl()->scrollViewDidEndDragging();
}

void ZRRarUzudOvoPhotoCommentListViewController::scrollViewDidEndDragging(platform::ScrollView*, bool)
{
    loadMoreRefreshControl()->scrollViewDidEndDragging();
    pullDownRefreshControl()->scrollViewDidEndDragging();
}
