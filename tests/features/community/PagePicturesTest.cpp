// Pictures of the community home, a report's detail and the compose page, under the build
// folder's test-pictures, for a person to look at.
#include "CommunityTestSupport.h"

#include "base/QNNavigationController.h"
#include "features/community/QNCommunityDataController.h"
#include "features/community/QNCommunityDetailController.h"
#include "features/community/QNCommunityDetailPageViewController.h"
#include "features/community/QNCommunityHomeController.h"
#include "features/community/QNComposeViewController.h"

#include <QFileInfo>

using communitytest::PageTest;

// Fills three community pages one after another in the same test window and saves a picture of the
// window for each. The test waits until a page has its data before it saves, and it checks that a
// file was written, not how the page looks. Order matters: the detail pager is pushed over the
// home page, and the compose page is presented from that pager after the login.
class PagePictures : public PageTest {
protected:
    void save(const QString& name)
    {
        advance(500);
        testsupport::runEventLoop(200);
        const QString path = testsupport::saveWidgetPicture(&window.window, name);
        // Qt gives size 0 for a file that does not exist, so this one check covers a missing
        // picture as well as an empty one.
        EXPECT_TRUE(QFileInfo(path).size() > 0) << path.toStdString();
    }
};

TEST_F(PagePictures, HomeDetailAndCompose)
{
    auto* home = new QNCommunityHomeController;
    window.push(home);
    // The column pages come late themselves, so the list is read afresh on each try until its
    // first page has ten reports.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(20);
        const QList<QNCommunityDataController*> pages = home->columnPages();
        return !pages.isEmpty() && pages.first()->communityFrames().size() == 10;
    }));
    save(QStringLiteral("community-home"));

    QNCommunityParameters parameter;
    parameter.community_id = QStringLiteral("5002");
    auto* pager = new QNCommunityDetailPageViewController;
    pager->setParameter(parameter);
    window.push(pager);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            advance(20);
            auto* detail = pager->dataArrayVCS().isEmpty()
                ? nullptr
                : qobject_cast<QNCommunityDetailController*>(pager->dataArrayVCS().first());
            return detail && detail->webViewHeight() > 0 && detail->commentFrames().size() == 5;
        },
        20000));
    save(QStringLiteral("community-detail"));

    communitytest::Station::logIn();
    auto* compose = new QNComposeViewController;
    pager->presentViewController(new QNNavigationController(compose), false);
    compose->textView()->setText(QStringLiteral("公交站台的顶棚漏水好几天了，下雨天等车的人只能撑伞。"));
    // A plain colour drawn in memory serves as the photo, so the test needs no picture file.
    QImage photo(200, 200, QImage::Format_RGB32);
    photo.fill(QColor("#7fb3d5"));
    compose->photosView()->addImage(photo);
    save(QStringLiteral("community-compose"));
    pager->dismissViewController(false);
}
