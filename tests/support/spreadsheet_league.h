#pragma once
// The league of the spreadsheet route's tests, unit and end-to-end, as the
// CSV files an office imports it from. tests/cli/saved_by_libreoffice/ holds
// what LibreOffice Calc made of its exports.
namespace fairlog::test {

// A league whose keys a spreadsheet would change: all digits with leading
// zeros (007, 0070), a number in E notation, a date, a formula; not in key
// order; a name beyond ASCII; entry dates with a leading zero; scores on
// days of two years, one with no day (0), one on 29 February.
inline const char* const kGolfersCsv =
    "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n"
    "007,08205,Bond,James,1 Main St,\"Town, ST 01234\",555-0100,W,5.3\r\n"
    "ZED,12246,Zed,Zoe,,,,B,\r\n"
    "SAM,01017,Seventy,Sam,,,,B,12\r\n"
    "0070,,Zero,,,,,R,20.1\r\n"
    "1E2,,\xC3\x85str\xC3\xB6m,Bj\xC3\xB6rn,,,,W,\r\n"
    "MAR-1,,March,,,,,W,3\r\n"
    "'=A1,,Formula,,,,,W,\r\n";
inline const char* const kScoresCsv =
    "key,date,score,course_rating,slope_rating\r\n"
    "007,8026,80,72,113\r\n"
    "007,12246,82,,\r\n"
    "0070,1017,90,73.5,124\r\n"
    "1E2,2296,85,70.1,120\r\n"
    "MAR-1,0,88,,\r\n"
    "ZED,12315,79,71.2,113\r\n";

}  // namespace fairlog::test
