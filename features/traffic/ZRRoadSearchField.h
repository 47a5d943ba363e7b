#pragma once

#include "platform/TextField.h"

#include <functional>

class GWAppBaseViewController;

// The road lists' keyword field: a 35 by 27 point left view, always shown, holding the 23 by 23
// point search icon at x 7, y 2.
class ZRRoadSearchField : public platform::TextField {
    Q_OBJECT
public:
    explicit ZRRoadSearchField(QWidget* parent = nullptr);

    QWidget* leftView() const { return m_leftView; }

    // The keyword a search sends: spaces and tabs trimmed at both ends (line breaks stay).
    static QString trimmedKeyword(const QString& text);
    // The road lists' return key: ends editing and hands the keyword to search, or, when nothing
    // is left of it, shows the page's tip "搜索内容不能为空".
    void searchFromReturnKey(GWAppBaseViewController* page, const std::function<void(const QString& keyword)>& search);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_leftView = nullptr;
};
