// The shared record while its server is away: the outbox keeps what is written, and the next open
// that reaches the server carries it over, in order, each entry once.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

#include "core/record/outbox_record.h"
#include "core/record/outbox_store.h"
#include "core/record/postgres_record.h"
#include "core/record/printer_record.h"
#include "core/record/sqlite_db.h"
#include "support/postgres_server.h"

namespace {

using Q6::PrinterRecord;
using Q6::RecordEntry;
using Q6::RecordOutcome;
using Q6::SettingStatus;

RecordEntry entryOn(const QString& printer, const QString& density) {
  RecordEntry entry = Q6::entryBegunNow(QStringLiteral("q6config-cli 1.8.0"));
  entry.printer = printer;
  entry.action = QStringLiteral("apply");
  entry.effect = Q6::RecordEffect::Settings;
  entry.settings = {QStringLiteral("density=") + density};
  return entry;
}

// A server of the test's own, which it stops and starts again.
struct OwnServer {
  std::unique_ptr<Q6Test::PrivatePostgres> server;
  QString database;
  QString uri;
  QString ask(const QString& sql) const { return server->run(database, sql); }
};

#define Q6TEST_OWN_SERVER_OR_SKIP(own)                                 \
  OwnServer own;                                                       \
  {                                                                    \
    QString unavailable, failure;                                      \
    own.server = Q6Test::PrivatePostgres::own(&unavailable, &failure); \
    if (!own.server && !unavailable.isEmpty()) {                       \
      GTEST_SKIP() << unavailable.toStdString();                       \
    }                                                                  \
    ASSERT_TRUE(own.server) << failure.toStdString();                  \
    own.database = own.server->newDatabase(&failure);                  \
    ASSERT_FALSE(own.database.isEmpty()) << failure.toStdString();     \
    own.uri = own.server->socketUri(own.database);                     \
  }

qint64 waitingIn(const QString& location) {
  auto box = Q6::OutboxStore::open(Q6::outboxFileFor(location), location);
  if (!box) {
    ADD_FAILURE() << box.error().toStdString();
    return -1;
  }
  auto waiting = (*box)->waiting();
  return waiting ? *waiting : -1;
}

// Wherever the server goes away (before the record opens, between a begin and its completion,
// between two begins), every entry and completion is kept, the caller is told once, the printers
// read unknown and are granted; the next open carries everything over once, in order.
TEST(OutboxRecord, NothingIsLostWhileTheServerIsAway) {
  enum class Gone { BeforeOpen, AfterBegin, BetweenBegins };
  const struct {
    const char* name;
    Gone gone;
  } rows[] = {
      {"away when opened", Gone::BeforeOpen},
      {"gone between a begin and its completion", Gone::AfterBegin},
      {"gone between two begins", Gone::BetweenBegins},
  };
  Q6TEST_OWN_SERVER_OR_SKIP(own);
  const QStringList printers{QStringLiteral("tcp://10.0.0.1:9100"),
                             QStringLiteral("tcp://10.0.0.2:9100")};
  int round = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ++round;
    const QString density = QString::number(round);
    {
      auto first = PrinterRecord::open(own.uri);  // the schema, made while it is there
      ASSERT_TRUE(first.ok()) << first.error().toStdString();
    }
    const qint64 before =
        own.ask(QStringLiteral("SELECT count(*) FROM q6config_entries")).toLongLong();
    if (row.gone == Gone::BeforeOpen) {
      own.server->stopAbruptly();
    }
    auto opened = PrinterRecord::open(own.uri);
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    PrinterRecord& record = **opened;
    int told = 0;
    record.whenAway([&](const Q6::RecordRefusal&) { ++told; });
    std::vector<qint64> ids;
    for (const QString& printer : printers) {
      auto begun = record.begin({entryOn(printer, density)});
      ASSERT_TRUE(begun.ok()) << begun.error().toStdString();
      ids.push_back(begun->front());
      if (row.gone == Gone::BetweenBegins && ids.size() == 1) {
        own.server->stopAbruptly();
      }
    }
    if (row.gone == Gone::AfterBegin) {
      own.server->stopAbruptly();
    }
    for (const qint64 id : ids) {
      ASSERT_TRUE(record.complete({{id, RecordOutcome::Delivered, 11, QString()}}).ok());
    }
    // The safe side: nothing known, nobody to ask.
    auto states = record.states(printers);
    ASSERT_TRUE(states.ok());
    EXPECT_EQ(states->at(0).of(QStringLiteral("density")).status, SettingStatus::Unknown);
    auto held = record.hold(printers, QStringLiteral("ana@till-3"), 0);
    ASSERT_TRUE(held.ok());
    EXPECT_TRUE(held->at(1).held);
    ASSERT_TRUE(record.away().has_value());
    EXPECT_EQ(told, 1);
    // An entry begun here, or the completion of one the server took: one thing a printer.
    EXPECT_EQ(waitingIn(own.uri), static_cast<qint64>(printers.size()));
    opened.value().reset();

    ASSERT_EQ(own.server->startAgain(), QString());
    auto back = PrinterRecord::open(own.uri);
    ASSERT_TRUE(back.ok()) << back.error().toStdString();
    EXPECT_FALSE((*back)->away().has_value());
    EXPECT_EQ(waitingIn(own.uri), 0);
    EXPECT_EQ(own.ask(QStringLiteral("SELECT count(*) FROM q6config_entries")).toLongLong(),
              before + printers.size());
    EXPECT_EQ(own.ask(QStringLiteral("SELECT count(*) FROM q6config_entries WHERE outcome <> "
                                     "'delivered' OR uid IS NULL")),
              QStringLiteral("0"));
    // In the order they were begun.
    EXPECT_EQ(own.ask(QStringLiteral("SELECT string_agg(printer, ' ' ORDER BY id) FROM "
                                     "q6config_entries WHERE settings = 'density=%1'")
                          .arg(density)),
              printers.join(u' '));
    auto known = (*back)->states(printers);
    ASSERT_TRUE(known.ok()) << known.error().toStdString();
    for (const Q6::PrinterState& state : *known) {
      EXPECT_EQ(state.of(QStringLiteral("density")).status, SettingStatus::Known);
      EXPECT_EQ(state.of(QStringLiteral("density")).value, density);
    }
  }
}

// A carry cut short anywhere (the outbox failing to let go, or to be read, after the server has
// some of it) and run again leaves every entry on the server once, each completion applied once,
// and the outbox empty only of what the server has.
TEST(OutboxRecord, ACarryCutShortAndRunAgainDoublesNothing) {
  const struct {
    const char* name;
    const char* failing;  // the outbox's statement that fails
    int letGo;            // how many times it runs before it fails
  } rows[] = {
      {"letting go of the first batch", "DELETE FROM outbox_entries", 0},
      {"letting go of the second batch", "DELETE FROM outbox_entries", 1},
      {"letting go of the completions", "DELETE FROM outbox_completions", 1},
      {"reading the third batch", "SELECT seq, time", 2},
  };
  Q6TEST_OWN_SERVER_OR_SKIP(own);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QString failure;
    const QString database = own.server->newDatabase(&failure);
    ASSERT_FALSE(database.isEmpty()) << failure.toStdString();
    const QString uri = own.server->socketUri(database);
    auto server = Q6::openPostgresRecord(uri, Q6::RecordAccess::Write);
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    // One entry the server has, pending, completed only in the outbox.
    auto onServer = (*server)->begin({[] {
      RecordEntry e = entryOn(QStringLiteral("queue:a"), QStringLiteral("1"));
      e.uid = QStringLiteral("uid-on-server");
      return e;
    }()});
    ASSERT_TRUE(onServer.ok()) << onServer.error().toStdString();
    auto box = Q6::OutboxStore::open(Q6::outboxFileFor(uri), uri);
    ASSERT_TRUE(box.ok()) << box.error().toStdString();
    std::vector<RecordEntry> entries;
    for (int i = 0; i < 10; ++i) {
      entries.push_back(entryOn(QStringLiteral("queue:b%1").arg(i), QString::number(i)));
      entries.back().uid = QStringLiteral("uid-%1").arg(i);
    }
    auto places = (*box)->keep(entries);
    ASSERT_TRUE(places.ok()) << places.error().toStdString();
    std::vector<RecordEntry> ends;
    for (int i = 0; i < 10; i += 2) {  // every other one delivered, the rest left pending
      RecordEntry end = entries[static_cast<size_t>(i)];
      end.id = places->at(static_cast<size_t>(i));
      end.outcome = RecordOutcome::Delivered;
      end.sent = 11;
      end.completed = QDateTime::currentDateTimeUtc();
      ends.push_back(end);
    }
    ASSERT_TRUE((*box)->complete(ends).ok());
    RecordEntry serverEnd;
    serverEnd.uid = QStringLiteral("uid-on-server");
    serverEnd.outcome = RecordOutcome::Failed;
    serverEnd.sent = 3;
    serverEnd.reason = QStringLiteral("Broken pipe");
    serverEnd.completed = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE((*box)->keepCompletions({serverEnd}).ok());

    auto* carrier = dynamic_cast<Q6::CarriedOver*>(server->get());
    ASSERT_NE(carrier, nullptr);
    std::atomic<int> seen{0};
    Q6::Sqlite::setFaultForTests([&](std::string_view sql) {
      return sql.find(row.failing) != std::string_view::npos && seen++ == row.letGo ? 10 : 0;
    });
    auto cut = Q6::carryOutbox(**box, *carrier, 4);
    Q6::Sqlite::setFaultForTests(nullptr);
    ASSERT_FALSE(cut.ok());
    auto again = Q6::carryOutbox(**box, *carrier, 4);
    ASSERT_TRUE(again.ok()) << again.error().toStdString();
    const auto ask = [&](const QString& sql) { return own.server->run(database, sql); };
    EXPECT_EQ(ask(QStringLiteral("SELECT count(*) FROM q6config_entries")), QStringLiteral("11"));
    EXPECT_EQ(ask(QStringLiteral("SELECT count(DISTINCT uid) FROM q6config_entries")),
              QStringLiteral("11"));
    EXPECT_EQ(ask(QStringLiteral("SELECT count(*) FROM q6config_entries WHERE outcome = "
                                 "'delivered'")),
              QStringLiteral("5"));
    EXPECT_EQ(ask(QStringLiteral("SELECT outcome || ' ' || sent || ' ' || reason FROM "
                                 "q6config_entries WHERE uid = 'uid-on-server'")),
              QStringLiteral("failed 3 Broken pipe"));
    auto waiting = (*box)->waiting();
    ASSERT_TRUE(waiting.ok());
    EXPECT_EQ(*waiting, 0);
  }
}

// The outbox is a file of its own for each server, named without the password, and nothing else
// is taken for one.
TEST(OutboxRecord, EachServerHasItsOwnOutboxNamedWithoutItsPassword) {
  const struct {
    QString a;
    QString b;
    bool same;
  } rows[] = {
      {QStringLiteral("postgresql://ana:s3cret@db.example:5432/q6"),
       QStringLiteral("postgresql://ana:other@db.example:5432/q6"), true},
      {QStringLiteral("postgresql://ana@db.example/q6"),
       QStringLiteral("postgresql://ana@db.example/q7"), false},
      {QStringLiteral("postgresql://ana@db.example/q6"),
       QStringLiteral("postgresql://bo@db.example/q6"), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.a.toStdString() + " / " + row.b.toStdString());
    const QString a = Q6::outboxFileFor(row.a);
    EXPECT_EQ(a == Q6::outboxFileFor(row.b), row.same);
    EXPECT_TRUE(a.startsWith(Q6::stateFolder() + QStringLiteral("/outbox/"))) << a.toStdString();
    EXPECT_FALSE(a.contains(QStringLiteral("s3cret"))) << a.toStdString();
  }
  QTemporaryDir dir;
  const QString stranger = dir.filePath(QStringLiteral("stranger.sqlite3"));
  auto record = PrinterRecord::open(stranger);
  ASSERT_TRUE(record.ok());
  record.value().reset();
  auto box = Q6::OutboxStore::open(stranger, QStringLiteral("postgresql://db.example/q6"));
  ASSERT_FALSE(box.ok());
  EXPECT_TRUE(box.error().contains(QStringLiteral("not an outbox"))) << box.error().toStdString();
}

}  // namespace
