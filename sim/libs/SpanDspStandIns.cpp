// spandsp: caller ID (ADSI) and tones.
#include "dsp/SpanDsp.h"
#include "libs/StandIn.h"

// Passes the caller ID and tone calls on to spandsp. State objects, sample buffers and the message
// callback go through untouched, so their lifetimes and lengths are a matter between the caller
// and the library, as in a direct call. All the names are looked up together when the libraries
// load: one that the module cannot supply ends the program there, even if that function would not
// have been called in the run.
PROBIX_STAND_IN(adsi_rx, (adsi_rx_state_t * s, const int16_t amp[], int len), (s, amp, len))
PROBIX_STAND_IN(adsi_rx_free, (adsi_rx_state_t * s), (s))
PROBIX_STAND_IN(adsi_rx_init,
                (adsi_rx_state_t * s, int standard, put_msg_func_t put_msg, void* user_data),
                (s, standard, put_msg, user_data))
PROBIX_STAND_IN(adsi_tx, (adsi_tx_state_t * s, int16_t amp[], int max_len), (s, amp, max_len))
PROBIX_STAND_IN(adsi_tx_free, (adsi_tx_state_t * s), (s))
PROBIX_STAND_IN(adsi_tx_init, (adsi_tx_state_t * s, int standard), (s, standard))
PROBIX_STAND_IN(adsi_tx_put_message, (adsi_tx_state_t * s, const uint8_t* msg, int len),
                (s, msg, len))
PROBIX_STAND_IN(adsi_tx_set_preamble,
                (adsi_tx_state_t * s, int preamble_len, int preamble_ones_len,
                 int postamble_ones_len, int stop_bits),
                (s, preamble_len, preamble_ones_len, postamble_ones_len, stop_bits))
PROBIX_STAND_IN(tone_gen, (tone_gen_state_t * s, int16_t amp[], int max_samples),
                (s, amp, max_samples))
PROBIX_STAND_IN(tone_gen_descriptor_init,
                (tone_gen_descriptor_t * s, int f1, int l1, int f2, int l2, int d1, int d2, int d3,
                 int d4, int repeat),
                (s, f1, l1, f2, l2, d1, d2, d3, d4, repeat))
PROBIX_STAND_IN(tone_gen_init, (tone_gen_state_t * s, tone_gen_descriptor_t* t), (s, t))
