#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/Contact.h"
#include "platform/TextView.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>

// "邀请好友": the invitation text, a field of mobile numbers typed or picked from the address
// book, and a send that invites the valid numbers. Any invalid number blocks the send and is
// listed; numbers of 4 digits or fewer are ignored.
class ZRShareFriendViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    static inline const QString Placeholder = QStringLiteral("请输入或添加联系人");
    enum PhoneNumberKind { Valid = 0, Invalid = 1, Ignored = 2 };

    explicit ZRShareFriendViewController(QObject* parent = nullptr);
    ~ZRShareFriendViewController() override;

    static int phoneNumberType(const QString& number);
    // The digit runs of the text, with "(", "-", ")" and no-break spaces taken out first.
    static QStringList numberPieces(const QString& text);

    void addContactButtonTouched();
    void sendButtonTouched();
    // A person picked from the address book: each phone as "name: phone;".
    void didSelectPerson(const platform::Contact& person);
    // The valid numbers joined by ","; logs how many, never the numbers.
    QString phoneNumberString() const;

    QStringList legalPhoneNumbers() const { return m_legalPhoneNumbers; }
    QStringList illegalPhoneNumbers() const { return m_illegalPhoneNumbers; }
    platform::TextView* contactTextView() const { return m_contactTextView; }
    QLabel* shareContentLabel() const { return m_shareContentLabel; }
    platform::Button* addContactButton() const { return m_addContactButton; }
    platform::Button* sendButton() const { return m_sendButton; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<platform::Button> m_addContactButton;
    QPointer<QLabel> m_shareContentLabel;
    QPointer<platform::TextView> m_contactTextView;
    QPointer<platform::Button> m_sendButton;
    QStringList m_legalPhoneNumbers;
    QStringList m_illegalPhoneNumbers;
};
