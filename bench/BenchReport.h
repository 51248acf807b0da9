#pragma once
// The rows of the bench table. Every bench program prints its figures as
// tab-separated "ROW" lines on standard output; bench/run.sh gathers them
// into one table. Times are given in seconds and memory in bytes, and are
// written with units here, in one place.

#include <string>
#include <string_view>
#include <vector>

namespace kwaro::bench {

enum class Quantity { Time, Memory };

// The middle value; the mean of the two middle ones for an even count.
double Median(std::vector<double> values);

// A figure held as a ratio to a baseline measured in the same run:
// "ok" while value / baseline <= budget.
void PrintRatioRow(std::string_view figure, Quantity quantity, double value, double baseline, double budget);

// A figure held against a fixed limit: "ok" while value <= limit.
void PrintLimitRow(std::string_view figure, Quantity quantity, double value, double limit);

// A ratio kept for the record, without a budget.
void PrintReferenceRow(std::string_view figure, Quantity quantity, double value, double baseline);

// A figure kept for the record only, without a budget.
void PrintRecordRow(std::string_view figure, Quantity quantity, double value);

std::string QuantityText(Quantity quantity, double value);

}  // namespace kwaro::bench
