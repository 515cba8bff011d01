// The device's player of the voice prompts: it starts a prompt at once and lets the caller go on,
// one prompt replaces another, and when prompts cannot be heard (no audio output, a missing
// asset) the console says so once.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QtTest>

#include "console_capture.h"
#include "platform/audio_player.h"

using namespace ekyc;

class TestMediaAudioPlayer : public QObject {
    Q_OBJECT
private slots:
    void playsWithoutWaitingAndSaysOnceWhenItCannot()
    {
        test::ConsoleCapture console;
        const auto said = [&] { return int(console.lines.filter(QStringLiteral("Voice prompts cannot be played")).size()); };
        auto player = createMediaAudioPlayer();
        QVERIFY(!player->isPlaying());
        player->play(QStringLiteral("assets/sounds/intro.mp3"));
        QVERIFY(player->isPlaying());   // started, not waited for
        player->play(QStringLiteral("assets/sounds/no_face.mp3"));
        QVERIFY(player->isPlaying());
        if (QMediaDevices::defaultAudioOutput().isNull()) QCOMPARE(said(), 1);

        player->play(QStringLiteral("assets/sounds/not_there.mp3"));
        QTRY_VERIFY(!player->isPlaying());
        QCOMPARE(said(), 1);
        player->play(QStringLiteral("assets/sounds/not_there.mp3"));
        QTRY_VERIFY(!player->isPlaying());
        QCOMPARE(said(), 1);

        player->play(QStringLiteral("assets/sounds/closer.mp3"));
        player->release();
        QVERIFY(!player->isPlaying());
    }

    // The face screen starts a prompt every few frames and lets go of the player when the camera
    // goes: prompts replacing each other before their decoder is up, and a release among them,
    // must not bring the process down.
    void promptsInQuickSuccession()
    {
        auto player = createMediaAudioPlayer();
        const QStringList prompts{QStringLiteral("assets/sounds/no_face.mp3"), QStringLiteral("assets/sounds/closer.mp3"),
                                  QStringLiteral("assets/sounds/intro.mp3")};
        for (int round = 0; round < 30; ++round) {
            player->play(prompts.at(round % prompts.size()));
            QTest::qWait(round % 7);   // some replaced at once, some while their pipeline is being built
            if (round % 10 == 4) player->release();
        }
        QVERIFY(player->isPlaying());
        player->release();
        QVERIFY(!player->isPlaying());
    }
};

QTEST_MAIN(TestMediaAudioPlayer)
#include "test_media_audio_player.moc"
