#pragma once

namespace QRCompEngine
{

/** Common interface of the compressor models: one stereo pair at a time, in place.
    The slot order of the virtual operations is part of the design; keep it. */
template <typename SampleType>
class Processor
{
public:
    virtual ~Processor() = default;

    virtual void prepare (float sampleRate) = 0;

    /** Mono form shared by every model: the detector sees the sample on both sides. */
    virtual void processSample (SampleType& sample, SampleType sidechain)
    {
        auto copy = sample;
        processStereo (sample, copy, sidechain);
    }

    virtual void processStereo (SampleType& left, SampleType& right, SampleType sidechain) = 0;

    virtual void setSidechainEnabled (bool enabled) = 0;

protected:
    Processor() = default;
    Processor (const Processor&) = delete;
    Processor& operator= (const Processor&) = delete;
};

} // namespace QRCompEngine
