#pragma once

// Start of the application: options, the application object, the delegate and the window.
class AppMain {
public:
    static int run(int argc, char** argv);
};
