#pragma once

#include "platform/CollectionReusableView.h"

class QLabel;

// A grey section header of the scenery search grid with its title at the left.
class VRTScenerySupplementaryView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("sectionIdentifier");
    static constexpr int Height = 34;

    explicit VRTScenerySupplementaryView(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_titleLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_titleLabel = nullptr;
};
