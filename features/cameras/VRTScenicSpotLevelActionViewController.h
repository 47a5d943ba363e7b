/*
 * Declares a list page whose star rank is fixed at construction.
 */
#pragma once

#include "features/cameras/VRTSceneryActionListViewController.h"

// "%dA级景区": the sceneries of one A-level (4 or 5).
class VRTScenicSpotLevelActionViewController : public VRTSceneryActionListViewController {
    Q_OBJECT
public:
    static inline const QString TypeCode = QStringLiteral("1001");

    Q_INVOKABLE explicit VRTScenicSpotLevelActionViewController(int starRankType, QObject* parent = nullptr);

    int starRankType() const { return m_starRankType; }

protected:
    void viewDidLoad() override;

private:
    // No setter exists, so title and request agree: 5 gives the title 5A级景区 and a request with
    // starRankType 5.
    int m_starRankType = 0;
};
