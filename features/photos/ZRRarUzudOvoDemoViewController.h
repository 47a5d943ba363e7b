#pragma once

#include "base/GWAppBaseViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoSpecialGrid.h"

#include <QPointer>

// The photo section's topics tab: the topic grid; a tap opens the topic's photos.
class ZRRarUzudOvoDemoViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRRarUzudOvoDemoViewController(QObject* parent = nullptr);

    // Made when the view loads.
    ZRRarUzudOvoPhotoSpecialGrid* grid() const { return m_grid; }

protected:
    void viewDidLoad() override;

private:
    QPointer<ZRRarUzudOvoPhotoSpecialGrid> m_grid;
};
