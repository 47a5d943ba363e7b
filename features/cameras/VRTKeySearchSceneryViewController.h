#pragma once

#include "base/VRTSearchTextFieldAndButtonDelegate.h"
#include "features/cameras/VRTSceneryActionListViewController.h"

class VRTSearchTextFieldAndButtonView;

// "搜索": the sceneries found by a keyword under a search bar whose placeholder is that keyword; a
// new search from the bar replaces the results.
class VRTKeySearchSceneryViewController : public VRTSceneryActionListViewController,
                                          public VRTSearchTextFieldAndButtonDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit VRTKeySearchSceneryViewController(const QString& searchKeyword, QObject* parent = nullptr);

    QString searchKeyword() const { return m_searchKeyword; }
    VRTSearchTextFieldAndButtonView* searchTextFieldAndButtonView() const { return m_searchTextFieldAndButtonView; }

    void searchButtonTouched(QWidget* sender, const QString& searchContent) override;

protected:
    void viewDidLoad() override;

private:
    Request searchRequest(const QString& keyword);

    QString m_searchKeyword;
    VRTSearchTextFieldAndButtonView* m_searchTextFieldAndButtonView = nullptr;
};
