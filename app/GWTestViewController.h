#pragma once

#include "base/GWAppBaseViewController.h"

#include <QPointer>

// A developer test page: holds a splash-image manager given the last run's splash images, and
// a button that opens the photo section's storyboard.
class GWTestViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    static inline const QString PhotoStoryboard = QStringLiteral("RarUzudOvo");

    Q_INVOKABLE explicit GWTestViewController(QObject* parent = nullptr);

    // The home feature's splash manager (ZRSplashViewManager), made on first read through the
    // object registry with the state's splash images; nullptr while no such class is registered.
    QObject* splashViewManager();
    void setSplashViewManager(QObject* manager);

    // Pushes the initial page of the photo storyboard onto the navigation stack.
    void buttonTouched();

protected:
    void viewDidLoad() override;

private:
    QPointer<QObject> m_splashViewManager;
};
