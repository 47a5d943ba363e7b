#pragma once

#include "features/community/QNPhotoView.h"

#include <QList>
#include <QStringList>
#include <QWidget>

// A report's photo grid: nine photo views (tags 0 to 8), of which the first as many as there are
// addresses show them on the grid of the report cards (two columns for four photos, else three);
// the rest hide, and the grid hides without addresses. photoClick() opens the full-screen browser
// on the set, though nothing in the lists calls it.
class QNPhotosView : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaximumPhotos = 9;

    explicit QNPhotosView(QWidget* parent = nullptr);

    QStringList photoUrls() const { return m_photoUrls; }
    void setPhotoUrls(const QStringList& photoUrls);
    QList<QNPhotoView*> photoViews() const { return m_photoViews; }

    // Opens the browser on the shown photos at the tapped one.
    void photoClick(QNPhotoView* tapped);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubviews();

    QStringList m_photoUrls;
    QList<QNPhotoView*> m_photoViews;
};
