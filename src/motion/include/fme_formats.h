/* What the motion engine reads from the remote: the six-axis sample and the calibration table.
 *
 * Six-axis sample, as the remote sends it in a motion report (type 1) and as the input side
 * copies it into fme_DeviceSupport6AGOutput:
 *
 *   report word | output field       | meaning
 *   w0          | counter  (byte 16) | sample counter, +1 per sample, wraps at 65536
 *   w1          | flags    (byte 20) | FME_SAMPLE_ bits below; informational: the engine
 *               |                    | judges every sample by its values
 *   w2, w3, w4  | gyro     (28..32)  | angular rate about body x, y, z, signed raw counts
 *   w5, w6, w7  | accel    (22..26)  | specific force along body x, y, z, signed raw counts
 *
 * Body frame: x points out of the remote's tip (where it aims), y to the user's left, z up out of
 * the buttons' face. Right-handed; a remote lying flat reads +1 g on z. Positive rates turn
 * counter-clockwise about their axis (a positive z rate swings the tip to the left).
 *
 * Calibration table ("scd", 272 bytes, little-endian): word 0 = 260, the bytes in use; word 1 =
 * 5, the table's version; then 64 floats, indexed below from byte 4. Bytes 260..271 are zero.
 * A table whose size word, version or values are out of range makes device creation fail.
 *
 * The configuration fields the app sets, and what they mean here (layouts in fme.h):
 *   device       byte 32 = 0x66  processing blocks: six-axis input, orientation, cursor, activity
 *                byte 44 = 0     output every sample (no decimation)
 *                byte 46 = 0     power mode: always on (the only one)
 *                byte 54 = 8     samples held between two process calls, oldest dropped
 *   manual       byte 32         identity block: the remote's identity byte, then 2..8; the
 *                                first byte names the file that keeps the remote's bias
 *                byte 44         the calibration table, size word first
 *   cursor       byte 108        gain on the pointer's travel: fme_setFloat32(16, 1.0) = 65536,
 *                                a fixed-point number with 16 fraction bits (value * 2^16, rounded,
 *                                saturated to 32 bits)
 *                byte 132        field of view across the region's width, radians (float)
 *                byte 136 = 3    pointing mode: absolute (0 would stop cursor outputs)
 *                byte 144 = 3    rest hold: the pointer is held still while the remote rests
 *                                (0 = follow every sample, 1..5 = hold)
 *   command      code 7          cursor region x, y, width, height (given twice; the first is used)
 *                code 4          recentre: the aim at the next sample becomes the region's centre
 *   activity     byte 44 = 3     raise a status when the remote comes to rest (1) and when it
 *                                moves again (2)
 */
#ifndef FME_FORMATS_H
#define FME_FORMATS_H

#include <stdint.h>

enum {
    FME_SAMPLE_ACCEL_VALID = 0x0001,
    FME_SAMPLE_GYRO_VALID = 0x0002,
    FME_SAMPLE_SATURATED = 0x0004, /* the sensor clipped on some axis */
};

enum {
    FME_SCD_BYTES = 272,
    FME_SCD_SIZE = 260,
    FME_SCD_VERSION = 5,
};

/* Float indexes of the calibration table. */
enum {
    FME_SCD_GYRO_SCALE = 0,   /* rad/s per count */
    FME_SCD_ACCEL_SCALE = 1,  /* g per count */
    FME_SCD_SAMPLE_RATE = 2,  /* nominal samples per second */
    FME_SCD_GYRO_AXES = 3,    /* 3x3 row-major: body = M * sensor, 9 floats */
    FME_SCD_ACCEL_AXES = 12,  /* 3x3 row-major, 9 floats */
    FME_SCD_GYRO_BIAS = 21,   /* initial gyroscope bias, rad/s, 3 floats */
    FME_SCD_ACCEL_BIAS = 24,  /* accelerometer offset, g, 3 floats */
    FME_SCD_REST_GYRO = 27,   /* largest rate deviation still counted as rest, rad/s */
    FME_SCD_REST_ACCEL = 28,  /* largest force deviation still counted as rest, g */
    FME_SCD_REST_TIME = 29,   /* seconds of stillness before the remote counts as resting */
    FME_SCD_FUSION_GAIN = 30, /* least pull of gravity on the tilt while moving, 1/s */
    FME_SCD_MAX_BIAS = 31,    /* largest bias the sensor can have, rad/s */
    FME_SCD_FLOATS = 64,
};

/* The remote's sensor: +-2000 deg/s and +-4 g over 16 bits, 200 samples per second. */
#define FME_DEFAULT_GYRO_SCALE (34.906585f / 32768.0f)
#define FME_DEFAULT_ACCEL_SCALE (4.0f / 32768.0f)
#define FME_DEFAULT_SAMPLE_RATE 200.0f

#endif /* FME_FORMATS_H */
