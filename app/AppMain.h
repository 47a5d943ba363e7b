#pragma once

// Start of the application: options, the application object, the delegate and the window.
namespace platform {
class ViewController;
}

class AppMain {
public:
    static int run(int argc, char** argv);

private:
    // Acts as the feedback component's host: its list, given a form, presented over root
    // with the appearance and application key of the settings.
    static void presentFeedback(platform::ViewController* root);
};
