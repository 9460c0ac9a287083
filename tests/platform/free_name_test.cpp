/*
 * Exercises giveFreeName without a disk: a recorder notes each path offered, and a plain function
 * of the number of earlier tries plays the system's answer. Zero accepts the name, EEXIST sends
 * the search on to the next number, and another error ends it. The tests then compare the recorded
 * names with the path, number and error returned.
 */
#include "platform/files/free_name.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

using namespace billing;

namespace {

// The names tried, each answered by `answer` from how many were tried before it.
struct Tries {
  std::vector<std::string> names;
  platform::FreeName run(int (*answer)(std::size_t), int from = 1) {
    return platform::giveFreeName("impressions/2026-01-15_100000_facture", ".pdf",
                                  [&](const std::string& path) {
                                    // Recorded before answering, so the count passed on is 0 for
                                    // the first try.
                                    names.push_back(path);
                                    return answer(names.size() - 1);
                                  },
                                  from);
  }
};

TEST(FreeName, TheFirstNameNotTakenIsGivenAndTheRestNotTried) {
  Tries free;
  const platform::FreeName first = free.run([](std::size_t) { return 0; });
  EXPECT_EQ(first.path, "impressions/2026-01-15_100000_facture.pdf");
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.error, 0);
  EXPECT_EQ(free.names.size(), 1u);

  Tries twoTaken;
  // Tries 0 and 1 meet EEXIST and try 2 succeeds, which gives the suffix -3.
  const platform::FreeName third =
      twoTaken.run([](std::size_t before) { return before < 2 ? EEXIST : 0; });
  EXPECT_EQ(twoTaken.names[1], "impressions/2026-01-15_100000_facture-2.pdf");
  EXPECT_EQ(third.path, "impressions/2026-01-15_100000_facture-3.pdf");
  EXPECT_EQ(third.number, 3);
  EXPECT_EQ(third.error, 0);

  Tries fromFive;
  EXPECT_EQ(fromFive.run([](std::size_t) { return 0; }, 5).path,
            "impressions/2026-01-15_100000_facture-5.pdf");
}

TEST(FreeName, AnotherFailureStopsAtOnceAndTheLastNumberIsTheLimit) {
  Tries refused;
  const platform::FreeName failed = refused.run([](std::size_t) { return EACCES; });
  EXPECT_EQ(failed.error, EACCES);
  EXPECT_EQ(refused.names.size(), 1u);

  Tries allTaken;
  // The bare name counts as number 1 and the suffixes run from -2 to -9999, hence 9999 names.
  const platform::FreeName none = allTaken.run([](std::size_t) { return EEXIST; });
  EXPECT_EQ(none.error, EEXIST);
  EXPECT_EQ(none.number, platform::kLastNameNumber);
  EXPECT_EQ(none.path, "impressions/2026-01-15_100000_facture-9999.pdf");
  EXPECT_EQ(allTaken.names.size(), 9999u);
}

}  // namespace
