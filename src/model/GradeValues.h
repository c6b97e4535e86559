#pragma once

// An item's eight colour-correction values as the record holds them, neutral
// by default. A value; any thread.
struct GradeValues {
    // The values in the order of their reset tags (101 to 108).
    enum class Value { Exposure, Contrast, Brightness, Gamma, Red, Green, Blue, Saturation };
    static constexpr Value all[] = {Value::Exposure, Value::Contrast, Value::Brightness, Value::Gamma,
                                    Value::Red,      Value::Green,    Value::Blue,       Value::Saturation};

    double exposure = 0.0;
    double contrast = 1.0;
    double saturation = 1.0;
    double gamma = 1.0;
    double brightness = 0.0;
    double redChannel = 1.0;
    double greenChannel = 1.0;
    double blueChannel = 1.0;

    // Every value exactly its neutral one.
    bool isNeutral() const { return *this == GradeValues(); }
    double& operator[](Value value);
    double operator[](Value value) const { return const_cast<GradeValues&>(*this)[value]; }
    // The neutral value of one of them.
    static double neutral(Value value) { return GradeValues()[value]; }

    bool operator==(const GradeValues&) const = default;
};

inline double& GradeValues::operator[](Value value)
{
    switch (value) {
    case Value::Exposure:
        return exposure;
    case Value::Contrast:
        return contrast;
    case Value::Brightness:
        return brightness;
    case Value::Gamma:
        return gamma;
    case Value::Red:
        return redChannel;
    case Value::Green:
        return greenChannel;
    case Value::Blue:
        return blueChannel;
    case Value::Saturation:
        break;
    }
    return saturation;
}
