#pragma once

#include "base/GWAppBaseViewController.h"

#include <memory>

// The server menu item record; defined with the home feature's records.
class ZRAppItem;

// A platform page that knows the menu item that opened it.
class ZRAppBaseViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    explicit ZRAppBaseViewController(QObject* parent = nullptr);

    // Set by the opener before the page's view loads; none otherwise.
    std::shared_ptr<ZRAppItem> appItem() const { return m_appItem; }
    void setAppItem(std::shared_ptr<ZRAppItem> appItem) { m_appItem = std::move(appItem); }

private:
    std::shared_ptr<ZRAppItem> m_appItem;
};
