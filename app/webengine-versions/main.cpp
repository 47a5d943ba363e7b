// Writes a header with the installed web engine's version and its Chromium version, so that the
// application builds the engine's user agent without linking the engine.
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <header>\n", argv[0]);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "w");
    if (!file)
        return 1;
    std::fprintf(file,
                 "#pragma once\n// Written by the build from the installed web engine.\n"
                 "#define CITYMEDIA_WEBENGINE_VERSION \"%s\"\n#define CITYMEDIA_WEBENGINE_CHROMIUM_VERSION \"%s\"\n",
                 qWebEngineVersion(), qWebEngineChromiumVersion());
    return std::fclose(file) == 0 ? 0 : 1;
}
