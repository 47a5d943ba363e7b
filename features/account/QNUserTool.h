#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class GWAppBaseViewController;
class QImage;
class QObject;
class ZRAppItem;

namespace platform {
class ViewController;
}

// The station-side features' one door to the user: who the user is (placeholders when nobody is
// logged in, read from the application state at each call), the login page, sharing, and a few
// shared texts. All operations are static.
class QNUserTool {
public:
    static QString user_ID();
    static QString user_name();
    static QString user_url();
    static QString user_tel();
    static QString password();
    static bool isLogin();
    // A login restored from an earlier run without the password that station requests are signed
    // with (the remember box was unticked, or a network account) would leave every station page
    // refused: it is ended as a logout ends one (the user's collected news go to their file
    // first; the record stays, so the login form shows the mobile), and the user logs in again.
    // Whether a login was ended.
    static bool endLoginThatCannotSign();

    // Pushes a new login page (from the router's login entry, bottom bar hidden) on the page's
    // navigation controller; a login pops back to the page. The handler, when given, hears
    // whether the login page handed back a user. Nothing (false) without a navigation
    // controller or a login page.
    static bool login(platform::ViewController* page, std::function<void(bool loggedIn)> handler = {});
    // The question of an action that needs a user: "温馨提示" / "您还没登录，请先登录" with "取消"
    // and "确定"; "确定" runs confirmed while the page lives.
    static void askForLogin(platform::ViewController* page, std::function<void()> confirmed);
    // Opens a server app item from a page through the app-item router: the page it leads to is
    // pushed with the bottom bar hidden, and a login page pops back to the page after a login.
    // Nothing opens once the page has gone.
    static void openAppItem(GWAppBaseViewController* page, const std::shared_ptr<ZRAppItem>& item);

    static QString userDesp(const QVariant& failure = {});
    static QString allCommentTitle();
    static QString listBottomTipByFlag(int flag);
    // The end tip of a list of the user's own items: "已显示全部内容", or while nobody is logged
    // in the question "您还没登录，请先登录" (such a list asks the server for nobody's items).
    static QString ownListBottomTip();
    // Runs reload after every login and logout while context lives, so that a page listing the
    // user's own items shows the user who is logged in now (a login made from the page included).
    static void reloadOnUserChange(QObject* context, std::function<void()> reload);
    // The default share link (a setting).
    static QString shareUrl();

    // Fills the share kit with the title (empty when null), text, image (a picture, or an image
    // address when isWebImg), link (the default when empty) and the web-image flag, gives the
    // sheet the text and the image "playericon", and opens the sheet over the page. The flag is
    // not used.
    static void shareBy(platform::ViewController* page, const QString& title, const QString& shareText,
                        const QVariant& shareImage, const QString& url, int flag, bool isWebImg);
    // The text is also the title and the given picture also the sheet's; the link as given.
    static void shareBy(platform::ViewController* page, const QString& shareText, const QImage& shareImage,
                        const QString& url);
    // As above with the default share link.
    static void shareBy(platform::ViewController* page, const QString& shareText, const QImage& shareImage);

    // The share sheet over the page with these contents.
    static void openShareSheet(platform::ViewController* page, const QString& title, const QString& shareText,
                               const QVariant& shareImage, const QString& url, bool isWebImg, const QImage& sheetImage);
};
