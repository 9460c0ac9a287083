// What the Factur-X file says about itself, as a reader elsewhere sees it: its dates with the
// offset of the time zone it was made in (half-hour zones included), and a seller's name with
// markup characters kept as text in the XMP metadata, which stays well-formed XML.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "facturx_pdf/pdf_date.h"
#include "facturx_pdf/xmp_packet.h"

namespace {

using namespace billing::facturx_pdf;

// The local time zone set to `zone` (a POSIX TZ value) for the life of the object.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old, had_ = true;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (had_)
      ::setenv("TZ", previous_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string previous_;
  bool had_ = false;
};

TEST(PdfDateTest, TheOffsetOfTheLocalZoneInHoursAndMinutes) {
  const std::time_t noonUtc = 1768478400;  // 2026-01-15 12:00:00 UTC
  const struct {
    const char* zone;
    const char* pdf;
    const char* xmp;
  } zones[] = {
      {"UTC0", "D:20260115120000+00'00'", "2026-01-15T12:00:00+00:00"},
      {"CET-1", "D:20260115130000+01'00'", "2026-01-15T13:00:00+01:00"},
      {"IST-5:30", "D:20260115173000+05'30'", "2026-01-15T17:30:00+05:30"},
      {"NST3:30", "D:20260115083000-03'30'", "2026-01-15T08:30:00-03:30"},
      {"MART9:30", "D:20260115023000-09'30'", "2026-01-15T02:30:00-09:30"},
  };
  for (const auto& z : zones) {
    SCOPED_TRACE(z.zone);
    const TimeZone zone(z.zone);
    const PdfDate date = localDate(noonUtc);
    EXPECT_EQ(pdfForm(date), z.pdf);
    EXPECT_EQ(xmpForm(date), z.xmp);
  }
}

TEST(XmpPacketTest, MarkupCharactersOfTheSellerStayText) {
  DocumentInfo info;
  info.title = "Facture F-0042";
  info.author = "Dupont & Fils <SA> \"Bâtiment\"";
  info.subject = "Facture de Dupont & Fils";
  const std::string packet = xmpPacket(info);
  EXPECT_NE(packet.find("Dupont &amp; Fils &lt;SA&gt;"), std::string::npos) << packet;
  EXPECT_EQ(packet.find("Dupont & "), std::string::npos) << "a bare & makes the XMP malformed";
  EXPECT_EQ(packet.find("<SA>"), std::string::npos);
  EXPECT_EQ(xmlText("a & b < c > d"), "a &amp; b &lt; c &gt; d");
}

}  // namespace
