/*
 * Creates a full-screen image pager in the page's view on first request and returns the same one
 * afterwards.
 */
#include "base/GWImagesScrollViewController.h"

#include "base/GWImagesScrollView.h"
#include "platform/Screen.h"

GWImagesScrollViewController::GWImagesScrollViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

GWImagesScrollView* GWImagesScrollViewController::imagesScrollView()
{
    // The pointer turns null if the pager is deleted along with its parent view, and the next read
    // then makes a new one.
    if (!m_imagesScrollView) {
        m_imagesScrollView = new GWImagesScrollView(view());
        m_imagesScrollView->setGeometry(platform::Screen::mainScreen().bounds());
        m_imagesScrollView->show();
    }
    return m_imagesScrollView;
}
