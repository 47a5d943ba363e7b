#pragma once

#include "feedback/RIVorizavuBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

class RIVorizavuAdditionViewController;

namespace platform {
class TableView;
}

// The list of the opinions sent from this device: asks for it when its view loads and again
// after the form's opinion was accepted (under the HUD), and shows it when it arrives; a row
// opens the opinion's conversation, the right button presents the form the host gave (and keeps
// it for the next time).
class RIVorizavuViewController : public RIVorizavuBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
    Q_OBJECT
public:
    RIVorizavuViewController(const QString& appKey, const QColor& backGroudColor, const QString& titleText,
                             const QString& leftButtonText, const QString& rightButtonText, double titleTextSize,
                             double buttonTextSize, const QColor& textColor,
                             RIVorizavuAdditionViewController* feedbackAdditionViewController,
                             QObject* parent = nullptr);
    ~RIVorizavuViewController() override;

    platform::TableView* tableView() const { return m_tableView; }
    QList<QJsonObject> feedbackArray() const { return m_feedbackArray; }
    RIVorizavuAdditionViewController* feedbackAdditionViewController() const { return m_addition; }

    // Presents the form, when there is one.
    void rightButtonClicked() override;

    // RIVorizavuManagerDelegate
    void feedbackListDidReceived(RIVorizavuManager* manager, const std::optional<QJsonArray>& feedbackList) override;

    // TableViewDataSource, TableViewDelegate
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void layoutContent(int w, int h) override;

private:
    void keepAddition();
    void reloadFeedbackList();

    platform::TableView* m_tableView = nullptr;
    QList<QJsonObject> m_feedbackArray;
    QPointer<RIVorizavuAdditionViewController> m_addition;
    QObject m_additionKeeper; // owns the form between its presentations
};
