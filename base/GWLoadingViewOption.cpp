/*
 * Builds the default loading option, with the overlay locking its content.
 */
#include "base/GWLoadingViewOption.h"

GWLoadingViewOption GWLoadingViewOption::defaultOption()
{
    GWLoadingViewOption option;
    option.setLoadingText(QStringLiteral("加载中..."));
    option.setLockingContent(true);
    return option;
}
