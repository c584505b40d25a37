#pragma once
// Resource numbers, shared by Pilkor.rc and the view.

#define IDI_PILKOR 1
#define IDI_RUN 101
#define IDI_SWAP 102
#define IDI_HELP 103
#define IDI_FOLDER 104
// The French manual, its pictures inside it, written out when no compiled
// help is beside the program.
#define IDR_MANUAL 201
