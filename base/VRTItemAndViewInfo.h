#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// One tab of a tab strip: its title and the page shown under it.
class VRTItemAndViewInfo {
public:
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QWidget* view() const { return m_view; }
    void setView(QWidget* view) { m_view = view; }

private:
    QString m_title;
    QPointer<QWidget> m_view;
};
