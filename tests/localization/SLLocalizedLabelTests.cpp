#include "localization/SLLocalizedLabel.h"

#include <gtest/gtest.h>

TEST(SLLocalizedLabel, KeyShowsItsTextAndReadsBackAsTheText) {
    const SLLocalizedStringManager strings(SLCSVParser::parseCSVData("_id,en,fr\r\nSL013,Cancel,Annuler\r\n"),
                                           "fr");
    QLabel label;
    SLLocalizedLabel::setLocalizedKey(&label, "SL013", strings);
    EXPECT_EQ(label.text(), QString("Annuler"));
    EXPECT_EQ(SLLocalizedLabel::localizedKey(&label), QString("Annuler"));
    SLLocalizedLabel::setLocalizedKey(&label, "SL999", strings);
    EXPECT_EQ(label.text(), QString("SL999"));
    SLLocalizedLabel::setLocalizedKey(nullptr, "SL013", strings);
}
