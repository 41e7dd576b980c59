// docs/config-columns.md is the text DescribeConfigColumns() makes from the loader's checks.
// Set SKERRY_WRITE_CONFIG_COLUMNS=1 to rewrite the file instead of comparing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "config/GameConfigLoader.h"

namespace skerry {
namespace {

// SKERRY_SOURCE_DIR must be a string literal macro, because it is joined to the path by literal
// concatenation.
constexpr const char* kDoc = SKERRY_SOURCE_DIR "/docs/config-columns.md";

TEST(ConfigColumnsDocTest, TheDocumentIsTheGeneratedTable) {
    const std::string generated = DescribeConfigColumns();
    // getenv returns null for an unset variable, so the null test comes before the std::string is
    // built. Just the exact text "1" selects writing; "true" or an empty value still compares.
    if (const char* write = std::getenv("SKERRY_WRITE_CONFIG_COLUMNS");
        write != nullptr && std::string(write) == "1") {
        // Binary mode on both the write and the read keeps newlines byte for byte, so the
        // comparison holds on platforms that translate line ends.
        std::ofstream out(kDoc, std::ios::binary);
        out << generated;
        ASSERT_TRUE(out.good()) << "cannot write " << kDoc;
        return;
    }
    // A file that cannot be opened yields an empty string here, so it shows up as a difference
    // below.
    std::ifstream in(kDoc, std::ios::binary);
    const std::string onDisk(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(onDisk, generated)
        << kDoc << " differs from what the loader checks; rewrite it with "
        << "SKERRY_WRITE_CONFIG_COLUMNS=1 skerry_tests --gtest_filter='ConfigColumnsDocTest.*'";
}

TEST(ConfigColumnsDocTest, EveryColumnOfEveryTableIsDescribed) {
    const std::string doc = DescribeConfigColumns();  // throws when a column has no rule
    for (const char* column :
         {"| ID |", "| BulletSpeed |", "| SlowSpeedPercent |", "| PrefabPath |", "| HPMax |",
          "| MoveSpeed |", "| CoinDrop |", "| Tower_1 … Tower_8 |", "| EnemyNum_1 … EnemyNum_20 |",
          "| NumMin |", "| NumMax |", "| NeedTower |", "| Odds |", "| GetTargetEnemyLike |"}) {
        // The bars are part of the search text, so "| ID |" cannot match inside a longer column
        // name.
        EXPECT_NE(doc.find(column), std::string::npos) << column;
    }
}

}  // namespace
}  // namespace skerry
