#pragma once

#include <QStringList>

// Start of the application: options, the application object, the delegate and the window.
namespace platform {
class ViewController;
}

class AppMain {
public:
    static int run(int argc, char** argv);

    // The application's font (the CJK sans face at 14 pixels), for which the phone's font
    // families that pages name also stand.
    static void installFonts();
    static QStringList phoneFontFamilies();

    // What a running copy does with the arguments of a later start that handed over to it:
    // its window comes to the front, and "--feedback" opens the feedback screens over the page
    // on top of root (once; nothing without a root). Options that choose what a start builds
    // (edition, delegate, configuration, resources, position log) apply to new starts only.
    static void takeHandOver(const QStringList& arguments, platform::ViewController* root);

private:
    static int runApplication(int argc, char** argv);
    // Acts as the feedback component's host: its list, given a form, presented over the page
    // with the appearance and application key of the settings.
    static void presentFeedback(platform::ViewController* page);
};
