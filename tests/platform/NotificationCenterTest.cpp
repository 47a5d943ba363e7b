/*
 * Exercises the shared notification centre: who receives a post, in which order, and how a
 * registration ends. An observer is filtered by name and optionally by sender, and it can end
 * through its context object, through that object's destruction or through the token addObserver
 * returned. As all the tests use the same centre, each works with its own notification names.
 */
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>

using platform::Notification;
using platform::NotificationCenter;

TEST(NotificationCenter, DeliversByNameAndSender)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    QObject context;
    QObject senderA;
    QObject senderB;
    QStringList seen;
    center.addObserver(QStringLiteral("N1"), &context, [&](const Notification& n) { seen << n.name + ":any"; });
    center.addObserver(
        QStringLiteral("N1"), &context, [&](const Notification& n) { seen << n.name + ":a"; }, &senderA);

    center.post(QStringLiteral("N1"), &senderB);
    center.post(QStringLiteral("N1"), &senderA, {{QStringLiteral("k"), 1}});
    center.post(QStringLiteral("N2"));
    // The post from senderB reaches only the unfiltered observer, the one from senderA reaches
    // both in the order they registered, and N2 has no observer.
    EXPECT_EQ(seen, (QStringList{"N1:any", "N1:any", "N1:a"}));
    center.removeObserver(&context);
}

TEST(NotificationCenter, ObserversEndWithTheirContextAndMayLeaveWhilePosting)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    int calls = 0;
    {
        QObject context;
        center.addObserver(QStringLiteral("Gone"), &context, [&](const Notification&) { ++calls; });
        center.post(QStringLiteral("Gone"));
    }
    // The context died with the block above, so this post must find nobody and calls stays at 1.
    center.post(QStringLiteral("Gone"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(QStringLiteral("Gone")), 0);

    // The first observer removes the second while the notification is being delivered.
    auto owner = std::make_unique<QObject>();
    QObject first;
    int second = 0;
    // Destroying the owner ends the second registration in mid-delivery. The order of the two
    // addObserver calls matters: the other way round, the second observer would run before its
    // context was gone.
    center.addObserver(QStringLiteral("Chain"), &first, [&](const Notification&) { owner.reset(); });
    center.addObserver(QStringLiteral("Chain"), owner.get(), [&](const Notification&) { ++second; });
    center.post(QStringLiteral("Chain"));
    EXPECT_EQ(second, 0);
    center.removeObserver(&first);
}

class Receiver : public QObject {
public:
    void onNote(const Notification& n) { last = n.object.toString(); }
    QString last;
};

TEST(NotificationCenter, MemberFunctionObserverAndTokenRemoval)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    Receiver r;
    const int token = center.addObserver(QStringLiteral("Member"), &r, &Receiver::onNote);
    center.post(QStringLiteral("Member"), QVariant(QStringLiteral("x")));
    EXPECT_EQ(r.last, QStringLiteral("x"));
    center.removeObserver(token);
    center.post(QStringLiteral("Member"), QVariant(QStringLiteral("y")));
    // A live registration would have replaced "x" with "y".
    EXPECT_EQ(r.last, QStringLiteral("x"));
}
