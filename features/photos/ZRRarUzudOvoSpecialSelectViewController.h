#pragma once

#include "base/ZRAppBaseViewController.h"
#include "features/photos/SpecialSelectViewControllerDelegate.h"
#include "features/photos/ZRRarUzudOvoPhotoSpecialGrid.h"
#include "platform/WeakDelegate.h"

#include <QPointer>

// The topic picker of the publish page: the topic grid; a tap closes the picker, then hands the
// topic to the delegate.
class ZRRarUzudOvoSpecialSelectViewController : public ZRAppBaseViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRRarUzudOvoSpecialSelectViewController(QObject* parent = nullptr);

    SpecialSelectViewControllerDelegate* delegete() const { return m_delegete.get(); }
    void setDelegete(SpecialSelectViewControllerDelegate* delegate) { m_delegete.set(delegate); }
    // Made when the view loads.
    ZRRarUzudOvoPhotoSpecialGrid* grid() const { return m_grid; }

protected:
    void viewDidLoad() override;

private:
    platform::WeakDelegate<SpecialSelectViewControllerDelegate> m_delegete;
    QPointer<ZRRarUzudOvoPhotoSpecialGrid> m_grid;
};
